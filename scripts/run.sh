#!/usr/bin/env bash
# Builds the shipping (win32) tree and starts tarnw.exe under Wine. With DISPLAY set it runs
# on that display until you exit it; otherwise on a private X server, where it is
# screenshotted to build/tarnw-screenshot.png and then ended.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${TARNW_BUILD_DIR:-$root/build}

bash "$root/scripts/install-deps.sh"
bash "$root/scripts/build.sh" win32
exe="$build/win32/tarnw/tarnw.exe"

source "$root/scripts/wine-session.sh"
trap wine_session_stop EXIT
# One persistent prefix: the bar keeps its settings from run to run.
export TARNW_KEEP_PREFIX=1
if [ -n "${DISPLAY:-}" ]; then
  export TARNW_USE_DISPLAY=1
  wine_session_start "$build/wine-run"
  wine "$exe"
  exit 0
fi

wine_session_start "$build/wine-run"
wine "$exe" &
pid=$!
found=""
for _ in $(seq 1 60); do
  if xdotool search --name '^Tarnwick$' >/dev/null 2>&1; then found=1; break; fi
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.25
done
if [ -z "$found" ]; then
  echo "run.sh: tarnw.exe showed no window" >&2
  exit 1
fi
sleep 2  # let it dock and paint
shot="$build/tarnw-screenshot.png"
import -window root "$shot"
echo "Screenshot of the running bar: $shot"
kill "$pid" 2>/dev/null || true
