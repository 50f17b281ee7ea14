#!/usr/bin/env bash
# Takes the README's pictures of the tray icon, its menu and the About box: tarnw.exe in a Wine
# desktop of its own (which has a taskbar and a notification area) on a private X server.
#   bash scripts/tray-screenshots.sh [OUTDIR]   (default: docs/)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${TARNW_BUILD_DIR:-$root/build}
out=${1:-$root/docs}
bash "$root/scripts/build.sh" win32
exe="$build/win32/tarnw/tarnw.exe"

source "$root/scripts/wine-session.sh"
trap wine_session_stop EXIT
wine_session_start "$build/wine-shots"
wine explorer /desktop=Tarnwick,1024x768 "$exe" </dev/null >/dev/null 2>&1 &

wait_for() {  # a window name, up to 15 s
  for _ in $(seq 1 60); do
    xdotool search --name "$1" >/dev/null 2>&1 && return 0
    sleep 0.25
  done
  echo "tray-screenshots.sh: no window '$1'" >&2
  return 1
}
wait_for '^Tarnwick$'
sleep 2  # docked and painted
# The notification area's only icon stands at the right end of the taskbar: its tip, then
# its menu.
xdotool mousemove 1013 758
sleep 2
import -window root -crop 360x90+664+678 +repage "$out/tray-icon.png"
xdotool click 3
sleep 1.5
import -window root -crop 440x290+584+478 +repage "$out/tray-menu.png"
# Down to About... past the separator, and Enter.
xdotool key Down Down Down Return
wait_for '^About Tarnwick$'
sleep 1
# The box is centred on the screen; its X window keeps the place it was created at.
eval "$(xdotool search --name '^About Tarnwick$' getwindowgeometry --shell | tr -d ' ')"
x=$(((1024 - WIDTH) / 2 - 8)) y=$(((768 - HEIGHT) / 2 - 8))
import -window root -crop "$((WIDTH + 16))x$((HEIGHT + 16))+$x+$y" +repage "$out/about-box.png"
echo "Pictures: $out/tray-icon.png $out/tray-menu.png $out/about-box.png"
