#!/usr/bin/env bash
# Takes the README's picture of a viewer (docs/viewer.png): a source file of the repository in
# a viewer, in a Wine desktop of its own on a private X server.
#   bash scripts/viewer-screenshot.sh [OUTFILE]   (default: docs/viewer.png)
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
cp "$root/tarnw/viewer/viewer_view.cpp" "$WINEPREFIX/drive_c/Tarnwick/"
file='C:\Tarnwick\viewer_view.cpp'
wine explorer /desktop=Tarnwick,1024x768 "$build/win32/bench/viewer/viewer_show.exe" "$file" 40 \
  </dev/null >/dev/null 2>&1 &
for _ in $(seq 1 60); do
  xdotool search --name ' - Tarnwick$' >/dev/null 2>&1 && break
  sleep 0.25
done
sleep 2  # laid out and painted
import -window root -crop 1024x600+0+0 +repage "$out"
echo "Picture: $out"
