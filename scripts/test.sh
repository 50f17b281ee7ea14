#!/usr/bin/env bash
# Builds the native, win32 and win64 trees and runs every test (Windows ones under Wine).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${TARNW_BUILD_DIR:-$root/build}
jobs=$(nproc)

bash "$root/scripts/install-deps.sh"
bash "$root/scripts/build.sh" native win32 win64

source "$root/scripts/wine-session.sh"
trap wine_session_stop EXIT
wine_session_start "$build/wine-test"

status=0
for b in native win32 win64; do
  echo "== tests: $b"
  ctest --test-dir "$build/$b" --output-on-failure -j "$jobs" || status=1
done
exit $status
