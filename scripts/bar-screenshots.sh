#!/usr/bin/env bash
# Takes the README's pictures of the tray icon, its menu, the About box, the options sheet and
# the active viewers list: tarnw.exe in a Wine desktop of its own (which has a taskbar and a
# notification area) on a private X server.
#   bash scripts/bar-screenshots.sh [OUTDIR]   (default: docs/)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${TARNW_BUILD_DIR:-$root/build}
out=${1:-$root/docs}
bash "$root/scripts/build.sh" win32
exe="$build/win32/tarnw/tarnw.exe"

source "$root/scripts/wine-session.sh"
trap wine_session_stop EXIT
wine_session_start "$build/wine-shots"
printf 'Notes of the day\r\nA viewer shows this file.\r\n' >"$WINEPREFIX/drive_c/NOTES.TXT"
wine explorer /desktop=Tarnwick,1024x768 "$exe" </dev/null >/dev/null 2>&1 &

wait_for() {  # a window name, up to 15 s
  for _ in $(seq 1 60); do
    xdotool search --name "$1" >/dev/null 2>&1 && return 0
    sleep 0.25
  done
  echo "bar-screenshots.sh: no window '$1'" >&2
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
# A window centred on the screen (its X window keeps the place it was created at).
shoot_centred() {  # window name, picture
  eval "$(xdotool search --name "$1" getwindowgeometry --shell | tr -d ' ')"
  local x=$(((1024 - WIDTH) / 2 - 8)) y=$(((768 - HEIGHT) / 2 - 8))
  import -window root -crop "$((WIDTH + 16))x$((HEIGHT + 16))+$x+$y" +repage "$2"
}
# Down past the separators to About..., and Enter.
xdotool key Down Down Down Down Return
wait_for '^About Tarnwick$'
sleep 1
shoot_centred '^About Tarnwick$' "$out/about-box.png"
xdotool key Return
sleep 1
# The menu again, Properties...
xdotool mousemove 1013 758 click 3
sleep 1.5
xdotool key Down Down Return
wait_for '^Property Sheet$'
sleep 1
import -window root -crop 446x404+0+0 +repage "$out/options-sheet.png"  # made at the top left
xdotool key Escape
sleep 1
# A file opened from the bar's path box, then the list of viewers (Alt+V in the bar).
bar=$(xdotool search --name '^Tarnwick$' | head -1)
xdotool windowactivate --sync "$bar" 2>/dev/null || xdotool windowfocus "$bar"
xdotool type 'C:\NOTES.TXT'
xdotool key Return
wait_for '^NOTES.TXT'
sleep 1
# The bar forward through its taskbar button (the first), then its Viewers button (docked at
# the top, the third button from the right end's pair).
xdotool mousemove 140 758 click 1
sleep 1
xdotool mousemove 928 13 click 1
wait_for '^Active Viewers List$'
sleep 1
import -window root -crop 526x276+0+0 +repage "$out/viewers-list.png"
echo "Pictures: $out/tray-icon.png $out/tray-menu.png $out/about-box.png $out/options-sheet.png $out/viewers-list.png"
