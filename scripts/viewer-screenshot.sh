#!/usr/bin/env bash
# Takes the README's picture of a viewer (docs/viewer.png): a source file of the repository in
# a viewer, in a Wine desktop of its own on a private X server; with FILE, that file at its
# first line instead (docs/viewer-utf8.png: docs/samples/greek-utf8.txt).
#   bash scripts/viewer-screenshot.sh [OUTFILE [FILE]]   (default: docs/viewer.png)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${TARNW_BUILD_DIR:-$root/build}
out=${1:-$root/docs/viewer.png}
bash "$root/scripts/build.sh" win32 >/dev/null
cmake --build "$build/win32" --target viewer_show -- --quiet
source "$root/scripts/wine-session.sh"
trap wine_session_stop EXIT
wine_session_start "$build/wine-shots"
mkdir -p "$WINEPREFIX/drive_c/Tarnwick"
shown=${2:-$root/tarnw/viewer/viewer_view.cpp}
line=40
[ $# -lt 2 ] || line=1
cp "$shown" "$WINEPREFIX/drive_c/Tarnwick/"
file="C:\\Tarnwick\\$(basename "$shown")"
wine explorer /desktop=Tarnwick,1024x768 "$build/win32/bench/viewer/viewer_show.exe" "$file" "$line" \
  </dev/null >/dev/null 2>&1 &
for _ in $(seq 1 60); do
  xdotool search --name ' - Tarnwick$' >/dev/null 2>&1 && break
  sleep 0.25
done
sleep 2  # laid out and painted
import -window root -crop 1024x600+0+0 +repage "$out"
echo "Picture: $out"
