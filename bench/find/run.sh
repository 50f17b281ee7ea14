#!/usr/bin/env bash
# Runs the Find window's benchmark under Wine on a private X server and prints its figures.
#   bash bench/find/run.sh
# The tree where 100,000 files are found is made once under build/ (500 folders of 200 *.H
# files, named out of order); the smaller one the benchmark makes itself.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${TARNW_BUILD_DIR:-$root/build}
bash "$root/scripts/build.sh" win32
tree="$build/find-bench-tree-100k"
if [ ! -f "$tree/.made" ]; then
  rm -rf "$tree"
  mkdir -p "$tree"
  awk -v dir="$tree" 'BEGIN {
    for (d = 0; d < 500; d++) system(sprintf("mkdir -p %s/D%03d", dir, d))
    for (f = 0; f < 100000; f++) {
      path = sprintf("%s/D%03d/F%05d.H", dir, f % 500, (f * 7919) % 100000)
      printf("0123456789") > path
      close(path)
    }
  }'
  touch "$tree/.made"
fi
source "$root/scripts/wine-session.sh"
trap wine_session_stop EXIT
wine_session_start "$build/wine-bench-find"
wine "$build/win32/bench/find/find_bench.exe" "Z:${tree//\//\\}"
