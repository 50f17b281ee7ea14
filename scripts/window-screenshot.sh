#!/usr/bin/env bash
# Takes the README's picture of the Find or Grep window with the rows of a search, or of the
# help window at the Grep topic: the end-to-end test holds the window on a private X server
# while it is photographed.
#   bash scripts/window-screenshot.sh KIND [OUTFILE]   (KIND: find, grep or help; default: docs/<kind>-window.png)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${TARNW_BUILD_DIR:-$root/build}
kind=${1:?find, grep or help}
case $kind in
  find) caption='Tarnwick - Find'; test='BarEndToEnd.FindButton'; hold=TARNW_FIND_SHOT ;;
  grep) caption='Tarnwick - Grep'; test='BarEndToEnd.GrepButton'; hold=TARNW_GREP_SHOT ;;
  help) caption='Tarnwick Help'; test='BarEndToEnd.F1OpensTheHelpWindow'; hold=TARNW_HELP_SHOT ;;
  *) echo "window-screenshot.sh: find, grep or help, not $kind" >&2; exit 64 ;;
esac
out=${2:-$root/docs/$kind-window.png}
bash "$root/scripts/build.sh" win32

source "$root/scripts/wine-session.sh"
trap wine_session_stop EXIT
wine_session_start "$build/wine-shots"
env "$hold=1" ctest --test-dir "$build/win32" -R "$test" >/dev/null &
test=$!
for _ in $(seq 1 120); do
  id=$(xdotool search --name "^$caption\$" 2>/dev/null | head -1) || true
  [ -n "$id" ] && break
  sleep 0.25
done
[ -n "${id:-}" ] || { echo "window-screenshot.sh: no window \"$caption\"" >&2; exit 1; }
sleep 2.5  # the search has run and the rows are painted
eval "$(xdotool getwindowgeometry --shell "$id" | tr -d ' ')"
import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$out"
wait "$test"
echo "Picture: $out"
