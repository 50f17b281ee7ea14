#!/usr/bin/env bash
# Builds the native, win32 and win64 trees and runs every test (Windows ones under Wine).
set -Eeuo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${TARNW_BUILD_DIR:-$root/build}
jobs=$(nproc)
trap 'echo "test.sh: \"$BASH_COMMAND\" failed with status $?" >&2' ERR

# A full disk fails in odd places (Wine then exits 53 without a word): say so before starting.
mkdir -p "$build"
free_kib=$(df -Pk "$build" | awk 'NR == 2 { print $4 }')
if [ "${free_kib:-0}" -lt $((5 * 1024 * 1024)) ]; then
  echo "test.sh: only $((free_kib / 1024)) MiB free for $build; the three builds and the Wine prefix need about 5 GiB" >&2
fi

bash "$root/scripts/install-deps.sh"
bash "$root/scripts/build.sh" native win32 win64

source "$root/scripts/wine-session.sh"
trap wine_session_stop EXIT
wine_session_start "$build/wine-test"

status=0
retried=()
for b in native win32 win64; do
  echo "== tests: $b"
  failed_log="$build/$b/Testing/Temporary/LastTestsFailed.log"
  rm -f "$failed_log"
  if ctest --test-dir "$build/$b" --output-on-failure -j "$jobs"; then continue; fi
  # The Windows tests share one desktop: now and then another test's window takes the
  # activation (and with it the keyboard focus) from a test that checks where a key went.
  # A Windows test that fails is run once more, alone; a real fault fails both times. The
  # native tree shares nothing: a failure there is final.
  if [ "$b" = native ] || [ ! -s "$failed_log" ]; then status=1; continue; fi
  first=$(cut -d: -f2- "$failed_log" | sort)
  echo "== tests: $b, the failed ones once more"
  again=
  if ! ctest --test-dir "$build/$b" --output-on-failure --rerun-failed; then
    status=1
    again=$(cut -d: -f2- "$failed_log" | sort)
  fi
  while IFS= read -r name; do
    [ -n "$name" ] && retried+=("$b: $name")
  done < <(comm -23 <(printf '%s\n' "$first") <(printf '%s\n' "$again"))
done
if [ ${#retried[@]} -gt 0 ]; then
  echo "== tests that passed only when run again:"
  printf '  %s\n' "${retried[@]}"
fi
exit $status
