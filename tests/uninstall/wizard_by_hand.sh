#!/usr/bin/env bash
# wizard_by_hand.sh DIST_DIR SHOTS_DIR: a typical installation of the distribution through
# setup.exe's wizard, driven with keyboard and mouse as a user would (xdotool on the real windows of
# the test session's X server), then the removal through the registered uninstall string with
# its question and final message answered the same way. A screenshot of every page and box is
# kept in SHOTS_DIR. Needs the Wine session of scripts/wine-session.sh (DISPLAY, WINEPREFIX).
set -euo pipefail
dist=$1 shots=$2
if [ -z "${WINEPREFIX:-}" ] || [ -z "${DISPLAY:-}" ]; then
  echo "wizard_by_hand: no Wine session; run the tests with scripts/test.sh" >&2
  exit 125
fi
rm -rf "$shots"
mkdir -p "$shots"
name="Tarnwick Wizard $$"
dest="C:\\$name"
unix_dest="$WINEPREFIX/drive_c/$name"
key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Tarnwick'

pids=()
# Programs still running when the script ends are its own: end them, by their process ids.
trap 'for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done' EXIT
fail() { echo "wizard_by_hand: $*" >&2; import -window root "$shots/failure.png" || true; exit 1; }
shot() { sleep 1; import -window root "$shots/$1.png"; }
# The window with this exact caption, waited for (the programs start within seconds).
wait_window() {
  local id i
  for i in $(seq 1 300); do
    id=$(xdotool search --name "^$1\$" 2>/dev/null | tail -1) && [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.1
  done
  return 1
}
wait_gone() {
  local i
  for i in $(seq 1 300); do
    xdotool getwindowname "$1" >/dev/null 2>&1 || return 0
    sleep 0.1
  done
  return 1
}
keys() { xdotool windowfocus --sync "$1" 2>/dev/null || xdotool windowfocus "$1"; shift; xdotool key --delay 50 "$@"; }
type_text() { xdotool type --delay 20 "$1"; }

[ ! -e "$unix_dest" ] || fail "$unix_dest exists already"
(cd "$dist" && exec wine setup.exe) &
setup_pid=$!
pids+=("$setup_pid")

# Wine titles the wizard with the caption of its current page.
wiz=$(wait_window "Step 1 - Select destination directory") || fail "no wizard window"
shot 1-destination
keys "$wiz" Home shift+End
type_text "$dest"
shot 1-destination-typed
keys "$wiz" Return
wait_window "Step 2 - Select Installation Type" >/dev/null || fail "no page 2"
shot 2-installation-type          # Typical is the preset choice
keys "$wiz" Return
wait_window "Step 3 - Select Program Folder" >/dev/null || fail "no folder page"
shot 4-program-folder             # a typical installation skips the module page
keys "$wiz" Home shift+End
type_text "$name"
shot 4-program-folder-typed
keys "$wiz" Return
wait_window "Finish the installation" >/dev/null || fail "no finish page"
shot 5-finish
# The page holds no control to take the keyboard: click Finish, left of Cancel at the
# bottom right of the sheet.
eval "$(xdotool getwindowgeometry --shell "$wiz")"
xdotool mousemove --window "$wiz" $((WIDTH - 151)) $((HEIGHT - 24)) click 1
done_box=$(wait_window "Brim Install") || fail "no final message of setup"
shot 6-installation-complete
keys "$done_box" Return
wait "$setup_pid" || fail "setup.exe ended with status $?"

for f in tarnw.exe Uninstall.exe README.txt tgrep.exe .UnInst.inf .Install.Log; do
  [ -f "$unix_dest/$f" ] || fail "not installed: $f"
done
uninstall=$(wine reg query "$key" /v UninstallString /reg:32 | tr -d '\r' |
            sed -n 's/^ *UninstallString *REG_SZ *//p')
[ -n "$uninstall" ] || fail "no UninstallString under $key (32-bit view)"
case $uninstall in *"$dest"*) ;; *) fail "registered for another directory: $uninstall" ;; esac

# The registered command line, as Windows would run it: its quoted program and argument.
eval "command=($uninstall)"
wine "${command[@]}" &
uninstall_pid=$!
pids+=("$uninstall_pid")
question=$(wait_window "Tarnwick Uninstall") || fail "no question of the uninstaller"
shot 7-uninstall-question
keys "$question" Return           # Yes is the default button
wait_gone "$question" || fail "the question stays"
final=$(wait_window "Tarnwick Uninstall") || fail "no final message of the uninstaller"
shot 8-uninstall-done
keys "$final" Return
wait "$uninstall_pid" || fail "the uninstaller ended with status $?"
for i in $(seq 1 300); do [ -e "$unix_dest" ] || break; sleep 0.1; done
[ ! -e "$unix_dest" ] || fail "left behind: $(find "$unix_dest")"
! wine reg query "$key" /reg:32 >/dev/null 2>&1 || fail "the uninstall key is still there"
echo "wizard_by_hand: installed and removed through the windows; screenshots in $shots"
