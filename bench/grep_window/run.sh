#!/usr/bin/env bash
# bash bench/grep_window/run.sh [FILES]: builds the win32 tree, makes a tree of FILES text
# files (default 20000, five matching lines each, so at least 100,000 rows) under build/,
# and runs the Grep window's benchmark under Wine. It prints figures and asserts nothing.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${TARNW_BUILD_DIR:-$root/build}
files=${1:-20000}
bash "$root/scripts/build.sh" win32
cmake --build "$build/win32" --target grep_window_bench
tree="$build/grep-window-bench-tree"
if [ ! -f "$tree/.files-$files" ]; then
  rm -rf "$tree"
  mkdir -p "$tree"
  awk -v n="$files" -v dir="$tree" 'BEGIN {
    for (f = 0; f < n; f++) {
      sub_ = sprintf("%s/d%03d", dir, f % 200)
      if (f < 200) system("mkdir -p " sub_)
      path = sprintf("%s/f%05d.txt", sub_, f)
      for (l = 1; l <= 20; l++)
        if (l % 4 == 0) printf("line %d of file %d with the needle\tand a tab\r\n", l, f) > path
        else printf("line %d of file %d without it\r\n", l, f) > path
      close(path)
    }
  }'
  touch "$tree/.files-$files"
fi
source "$root/scripts/wine-session.sh"
trap wine_session_stop EXIT
wine_session_start "$build/wine-bench"
winpath() { echo "Z:${1//\//\\}"; }
wine "$build/win32/bench/grep_window/grep_window_bench.exe" "$(winpath "$tree")" \
  "$(winpath "$build/win32/tools/tgrep/tgrep.exe")"
