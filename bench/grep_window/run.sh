#!/usr/bin/env bash
# bash bench/grep_window/run.sh: builds the win32 tree, makes two trees of text files under
# build/ (20,000 files with five matching lines each: 100,000 rows; 10,000 files of 100
# matching lines: 1,000,000 rows), and runs the Grep window's benchmark under Wine. It prints
# figures and asserts nothing.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${TARNW_BUILD_DIR:-$root/build}
bash "$root/scripts/build.sh" win32
cmake --build "$build/win32" --target grep_window_bench
# make_tree DIR FILES LINES EVERY: FILES files of LINES lines in 200 folders, every EVERY-th
# line holding the needle.
make_tree() {
  local tree=$1 files=$2 lines=$3 every=$4
  [ -f "$tree/.made-$files-$lines-$every" ] && return
  rm -rf "$tree"
  mkdir -p "$tree"
  awk -v n="$files" -v lines="$lines" -v every="$every" -v dir="$tree" 'BEGIN {
    for (f = 0; f < n; f++) {
      sub_ = sprintf("%s/d%03d", dir, f % 200)
      if (f < 200) system("mkdir -p " sub_)
      path = sprintf("%s/f%05d.txt", sub_, f)
      for (l = 1; l <= lines; l++)
        if (l % every == 0) printf("line %d of file %d with the needle\tand a tab\r\n", l, f) > path
        else printf("line %d of file %d without it\r\n", l, f) > path
      close(path)
    }
  }'
  touch "$tree/.made-$files-$lines-$every"
}
make_tree "$build/grep-window-bench-tree" 20000 20 4
make_tree "$build/grep-window-bench-tree-1m" 10000 100 1
source "$root/scripts/wine-session.sh"
trap wine_session_stop EXIT
wine_session_start "$build/wine-bench"
winpath() { echo "Z:${1//\//\\}"; }
wine "$build/win32/bench/grep_window/grep_window_bench.exe" "$(winpath "$build/grep-window-bench-tree")" \
  "$(winpath "$build/grep-window-bench-tree-1m")" "$(winpath "$build/win32/tools/tgrep/tgrep.exe")"
