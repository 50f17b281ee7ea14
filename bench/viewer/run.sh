#!/usr/bin/env bash
# bench/viewer/run.sh: builds the viewer's benchmark in the win32 tree and runs it under Wine
# on a private X server. Prints its figures; asserts nothing. Not part of the tests.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
bash "$root/scripts/build.sh" win32 >/dev/null
cmake --build "$root/build/win32" --target viewer_bench -- --quiet
source "$root/scripts/wine-session.sh"
trap wine_session_stop EXIT
wine_session_start "$root/build/wine-bench-viewer"
wine "$root/build/win32/bench/viewer/viewer_bench.exe" "$@"
