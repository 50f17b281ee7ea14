#!/usr/bin/env bash
# run_fuzz.sh BUILD_DIR [libFuzzer options...]: builds the DFA fuzz target with clang
# (libFuzzer, AddressSanitizer, UndefinedBehaviorSanitizer) and runs it on the committed
# corpus, which holds the regression inputs, plus a fresh scratch corpus in BUILD_DIR.
# Crashing inputs are written to BUILD_DIR.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
engine=$here/../../../tarnw/grepengine
out=${1:?build directory}
shift
rm -rf "$out/corpus"
mkdir -p "$out/corpus"
bin=$out/dfa_fuzz
srcs=("$here/dfa_fuzz.cpp" "$engine"/dfa*.cpp "$engine/engine_error.cpp" "$engine/engine_heap.cpp")
if [ ! -x "$bin" ] || [ -n "$(find "${srcs[@]}" "$engine"/*.h -newer "$bin" 2>/dev/null | head -1)" ]; then
  clang++ -std=c++17 -O1 -g -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
    -I"$engine" "${srcs[@]}" -o "$bin.tmp"
  mv "$bin.tmp" "$bin"
fi
cd "$out"
exec "$bin" -rss_limit_mb=2048 -timeout=10 -max_len=512 "$@" corpus "$here/corpus"
