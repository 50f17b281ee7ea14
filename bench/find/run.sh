#!/usr/bin/env bash
# Runs the Find window's benchmark under Wine on a private X server and prints its figures.
#   bash bench/find/run.sh
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${TARNW_BUILD_DIR:-$root/build}
bash "$root/scripts/build.sh" win32
source "$root/scripts/wine-session.sh"
trap wine_session_stop EXIT
wine_session_start "$build/wine-bench"
wine "$build/win32/bench/find/find_bench.exe"
