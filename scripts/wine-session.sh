# Sourced. A private X server, a scratch Wine prefix and one persistent wineserver.
#   wine_session_start DIR   (sets DISPLAY unless TARNW_USE_DISPLAY=1, WINEPREFIX, HOME, ...)
#   wine_session_stop
# The user's own ~/.wine is never touched: HOME and WINEPREFIX point into DIR.

wine_session_env() {
  local dir=$1
  export WINEPREFIX="$dir/prefix" WINEARCH=win64 HOME="$dir/home"
  export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
  export XDG_RUNTIME_DIR="$dir/run" XDG_CACHE_HOME="$dir/home/.cache"
}

_wine_free_display() {
  local n
  for n in $(seq 90 250); do
    if [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ]; then echo "$n"; return 0; fi
  done
  return 1
}

_wine_start_xvfb() {
  # Several sessions may pick the same free display at once: the loser's Xvfb exits, and
  # it tries the next one.
  local n attempt i
  for attempt in 1 2 3 4 5; do
    n=$(_wine_free_display) || { echo "no free X display" >&2; return 1; }
    Xvfb ":$n" -screen 0 1024x768x24 -nolisten tcp >"$TARNW_WINE_DIR/xvfb.log" 2>&1 &
    TARNW_XVFB_PID=$!
    for i in $(seq 1 100); do
      if [ -e "/tmp/.X11-unix/X$n" ] && kill -0 "$TARNW_XVFB_PID" 2>/dev/null; then
        export DISPLAY=":$n"
        return 0
      fi
      kill -0 "$TARNW_XVFB_PID" 2>/dev/null || break
      sleep 0.1
    done
    kill "$TARNW_XVFB_PID" 2>/dev/null || true
    wait "$TARNW_XVFB_PID" 2>/dev/null || true
    sleep "0.$RANDOM"
  done
  TARNW_XVFB_PID=""
  echo "Xvfb did not start (see $TARNW_WINE_DIR/xvfb.log)" >&2
  return 1
}

# Builds a fresh prefix: crash dialog off (a crash must fail fast), fonts, real folders.
_wine_make_prefix() {
  rm -rf "$WINEPREFIX"
  mkdir -p "$HOME" "$XDG_RUNTIME_DIR"
  chmod 700 "$XDG_RUNTIME_DIR"
  wineboot -i >"$TARNW_WINE_DIR/wineboot.log" 2>&1
  wineserver -w
  mkdir -p "$WINEPREFIX/drive_c/windows/Fonts"
  cp -n /usr/share/wine/fonts/* "$WINEPREFIX/drive_c/windows/Fonts/" 2>/dev/null || true
  local d
  for d in "$WINEPREFIX"/drive_c/users/*/*; do
    if [ -L "$d" ]; then rm "$d"; mkdir -p "$d"; fi
  done
  cat >"$TARNW_WINE_DIR/setup.reg" <<'REG'
REGEDIT4

[HKEY_CURRENT_USER\Software\Wine\WineDbg]
"ShowCrashDialog"=dword:00000000

[HKEY_CURRENT_USER\Software\Wine\Fonts\Replacements]
"Courier New"="Liberation Mono"
"Arial"="Liberation Sans"
"Times New Roman"="Liberation Serif"
REG
  wine regedit /S "$(winepath -w "$TARNW_WINE_DIR/setup.reg")" >/dev/null 2>&1
  wineserver -w
}

wine_session_start() {
  TARNW_WINE_DIR=$1
  mkdir -p "$TARNW_WINE_DIR"
  TARNW_WINE_DIR=$(cd "$TARNW_WINE_DIR" && pwd)
  export TARNW_WINE_DIR
  wine_session_env "$TARNW_WINE_DIR"
  TARNW_XVFB_PID=""
  if [ "${TARNW_USE_DISPLAY:-0}" != 1 ] || [ -z "${DISPLAY:-}" ]; then
    _wine_start_xvfb || return 1
  fi
  if [ "${TARNW_KEEP_PREFIX:-0}" != 1 ] || [ ! -f "$WINEPREFIX/system.reg" ]; then
    _wine_make_prefix
  fi
  wineserver -p
  # The first process that touches the desktop starts Wine's desktop process, which then
  # lives as long as the wineserver. Started from a test, it would keep that test's output
  # pipes open and ctest would wait on them: start it here, with no pipes to inherit.
  wine rundll32.exe user32.dll,GetDesktopWindow </dev/null >/dev/null 2>&1 || true
  # On the private X server no window manager runs: a managed window would wait 2 s for one
  # every time it is hidden or destroyed. On the user's display the manager decorates them.
  local managed=Y
  [ -z "$TARNW_XVFB_PID" ] || managed=N
  wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d "$managed" /f </dev/null >/dev/null 2>&1 || true
}

wine_session_stop() {
  wineserver -k 2>/dev/null || true
  if [ -n "${TARNW_XVFB_PID:-}" ]; then
    kill "$TARNW_XVFB_PID" 2>/dev/null || true
    wait "$TARNW_XVFB_PID" 2>/dev/null || true
  fi
}
