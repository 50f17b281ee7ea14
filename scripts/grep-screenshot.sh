#!/usr/bin/env bash
# Takes the README's picture of the Grep window with the rows of a search: the end-to-end
# test holds the window on a private X server while it is photographed.
#   bash scripts/grep-screenshot.sh [OUTFILE]   (default: docs/grep-window.png)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${TARNW_BUILD_DIR:-$root/build}
out=${1:-$root/docs/grep-window.png}
bash "$root/scripts/build.sh" win32

source "$root/scripts/wine-session.sh"
trap wine_session_stop EXIT
wine_session_start "$build/wine-shots"
TARNW_GREP_SHOT=1 ctest --test-dir "$build/win32" -R 'BarEndToEnd.GrepButton' >/dev/null &
test=$!
for _ in $(seq 1 120); do
  id=$(xdotool search --name '^Tarnwick - Grep$' 2>/dev/null | head -1) || true
  [ -n "$id" ] && break
  sleep 0.25
done
[ -n "${id:-}" ] || { echo "grep-screenshot.sh: no Grep window" >&2; exit 1; }
sleep 2.5  # the search has run and the rows are painted
eval "$(xdotool getwindowgeometry --shell "$id" | tr -d ' ')"
import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$out"
wait "$test"
echo "Picture: $out"
