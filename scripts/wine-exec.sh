#!/usr/bin/env bash
# Runs a Windows program under the Wine session of scripts/wine-session.sh (ctest's emulator).
if [ -z "${WINEPREFIX:-}" ] || [ -z "${DISPLAY:-}" ]; then
  echo "wine-exec: no Wine session; run the tests with scripts/test.sh" >&2
  exit 125
fi
# The program's output goes through files, not straight to ctest's pipes: a Wine process that
# the program starts on its way (the desktop process, a restarted service) inherits them and
# lives on, and ctest would wait for the pipes to close until the test's timeout.
out=$(mktemp "${TMPDIR:-/tmp}/wine-exec.XXXXXX") || exit 125
err=$out.err
flush() {
  cat "$out"
  cat "$err" >&2
  rm -f "$out" "$err"
}
run() {
  wine "$@" >"$out" 2>"$err" &
  pid=$!
  wait "$pid"
}
trap 'kill "$pid" 2>/dev/null; wait "$pid"; flush; exit 143' TERM INT
# On a loaded machine Wine's loader now and then fails to start a program at all ("Application
# could not be started ... Internal error"): the program never ran, so it is started again.
for attempt in 1 2 3; do
  run "$@"
  status=$?
  [ "$status" -ne 0 ] || break
  case "$(cat "$out" "$err")" in
    "Application could not be started"*"ShellExecuteEx failed: Internal error."*)
      echo "wine-exec: Wine did not start the program; again" >&2 ;;
    *) break ;;
  esac
done
flush
exit $status
