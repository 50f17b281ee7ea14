#!/usr/bin/env bash
# scripts/build.sh [native|win32|win64]...: configures (once) and builds each tree under build/.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${TARNW_BUILD_DIR:-$root/build}
[ $# -gt 0 ] || set -- native win32 win64
for b in "$@"; do
  case $b in
    native) tc=() ;;
    win32|win64) tc=(-DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchain-$b.cmake") ;;
    *) echo "build.sh: unknown build $b" >&2; exit 64 ;;
  esac
  if [ ! -f "$build/$b/build.ninja" ]; then
    cmake -S "$root" -B "$build/$b" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${tc[@]}" >/dev/null
  fi
  cmake --build "$build/$b" -- -k 0 --quiet
done
