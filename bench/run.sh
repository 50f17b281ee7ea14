#!/usr/bin/env bash
# bench/run.sh: builds optimised tgrep (native and win32), prepares the inputs once, and runs
# bench.py with a Wine session for the .exe. Not part of the tests.
# BENCH_RUNS=N (at least 5) sets the runs per figure, BENCH_CASES=REGEX picks cases.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
build=$root/build
for b in native win32; do
  tc=()
  [ $b = win32 ] && tc=(-DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchain-$b.cmake")
  [ -f "$build/bench-$b/build.ninja" ] ||
    cmake -S "$here" -B "$build/bench-$b" -G Ninja -DCMAKE_BUILD_TYPE=Release "${tc[@]}" >/dev/null
  targets=(tgrep)
  [ $b = native ] && targets+=(heap_peak)
  cmake --build "$build/bench-$b" --target "${targets[@]}" -- --quiet
done
python3 "$here/prepare_data.py"
source "$root/scripts/wine-session.sh"
trap wine_session_stop EXIT
TARNW_KEEP_PREFIX=1 wine_session_start "$build/wine-bench"
python3 "$here/bench.py" "$build/bench-native/tgrep/tgrep" "$build/bench-win32/tgrep/tgrep.exe"
