#!/usr/bin/env bash
# bench/run.sh: builds optimised tgrep (native and win32), prepares the inputs once, and runs
# bench.py with a Wine session for the .exe. Not part of the tests.
# BENCH_RUNS=N (at least 5) sets the runs per figure, BENCH_CASES=REGEX picks cases,
# BENCH_INPUTS="big" or "tree" one of the inputs;
# BENCH_BASELINE=REV adds that revision's tgrep and tgrep.exe to the same rounds.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
build=$root/build
# build_tgrep SOURCE_ROOT BUILD_PREFIX: optimised tgrep (native, with the heap probe and the
# bare reader, and win32).
build_tgrep() {
  local src=$1 out=$2 b tc targets
  for b in native win32; do
    tc=()
    [ $b = win32 ] && tc=(-DCMAKE_TOOLCHAIN_FILE="$src/cmake/toolchain-$b.cmake")
    [ -f "$out-$b/build.ninja" ] ||
      cmake -S "$src/bench" -B "$out-$b" -G Ninja -DCMAKE_BUILD_TYPE=Release "${tc[@]}" >/dev/null
    targets=(tgrep)
    [ $b = native ] && targets+=(heap_peak bare_read)
    cmake --build "$out-$b" --target "${targets[@]}" -- --quiet
  done
}
build_tgrep "$root" "$build/bench"
baseline=()
if [ -n "${BENCH_BASELINE:-}" ]; then
  # The revision's sources, with this benchmark's build files (an older one may lack a library).
  src=$build/bench-baseline/src
  rm -rf "$src" "$build/bench-baseline-native" "$build/bench-baseline-win32"
  mkdir -p "$src"
  git -C "$root" archive "$BENCH_BASELINE" | tar -x -C "$src"
  cp "$here/CMakeLists.txt" "$here/bare_read.cpp" "$src/bench/"
  build_tgrep "$src" "$build/bench-baseline"
  baseline=("$build/bench-baseline-native/tgrep/tgrep" "$build/bench-baseline-win32/tgrep/tgrep.exe")
fi
python3 "$here/prepare_data.py"
source "$root/scripts/wine-session.sh"
trap wine_session_stop EXIT
TARNW_KEEP_PREFIX=1 wine_session_start "$build/wine-bench"
python3 "$here/bench.py" "$build/bench-native/tgrep/tgrep" "$build/bench-win32/tgrep/tgrep.exe" "${baseline[@]}"
