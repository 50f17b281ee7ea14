#!/usr/bin/env python3
"""Assembles the benchmark inputs under bench/data/ from text files of this machine that
nobody here wrote: system headers, Python and Perl libraries, CMake and Vim runtime files.
They go under build/bench-data (outside the sources):
  data/big/big.txt  at least 1 GiB: the files concatenated (again and again), NUL and Ctrl-Z removed
  data/tree/        at least 20 000 text files, copied with their relative paths
  data/long/long.txt  48 lines of exactly 1 MiB (newline included), from the same text
Files holding NUL or Ctrl-Z bytes are not taken into the tree."""
import os
import sys

SOURCES = ["/usr/include", "/usr/share/mingw-w64", "/usr/lib/python3", "/usr/lib/python3.11",
           "/usr/share/perl", "/usr/lib/x86_64-linux-gnu/perl", "/usr/share/cmake-3.25",
           "/usr/share/vim", "/usr/src", "/usr/share/doc"]
TREE_FILES = 22000
LONG_LINES = 48
BIG_SIZE = (1 << 30) + (64 << 20)
DATA_DIR = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "build", "bench-data")


def text_files():
    for root in SOURCES:
        for dirpath, dirnames, filenames in os.walk(root):
            dirnames.sort()
            for name in sorted(filenames):
                path = os.path.join(dirpath, name)
                if os.path.islink(path) or not os.path.isfile(path):
                    continue
                if name.endswith((".gz", ".xz", ".bz2", ".zip", ".png", ".jpg", ".gif", ".pyc")):
                    continue
                try:
                    with open(path, "rb") as f:
                        data = f.read(4 << 20)
                except OSError:
                    continue
                if data and b"\0" not in data and b"\x1a" not in data:
                    yield path, data


def write_long_lines(big, long_dir, long_file):
    os.makedirs(long_dir, exist_ok=True)
    line = (1 << 20) - 1
    with open(big, "rb") as src, open(long_file, "wb") as out:
        for _ in range(LONG_LINES):
            out.write(src.read(line).replace(b"\n", b" ") + b"\n")


def main():
    data_dir = DATA_DIR
    tree = os.path.join(data_dir, "tree")
    big_dir = os.path.join(data_dir, "big")
    big = os.path.join(big_dir, "big.txt")
    long_dir = os.path.join(data_dir, "long")
    long_file = os.path.join(long_dir, "long.txt")
    if os.path.exists(big) and os.path.getsize(big) >= BIG_SIZE and os.path.isdir(tree):
        if not os.path.exists(long_file):
            write_long_lines(big, long_dir, long_file)
        print("bench data present")
        return
    os.makedirs(big_dir, exist_ok=True)
    files = list(text_files())
    count = 0
    for path, data in files[:TREE_FILES]:
        target = os.path.join(tree, path.lstrip("/"))
        os.makedirs(os.path.dirname(target), exist_ok=True)
        with open(target, "wb") as f:
            f.write(data)
        count += 1
    total = 0
    with open(big, "wb") as out:
        while total < BIG_SIZE:
            for _, data in files:
                out.write(data)
                total += len(data)
                if total >= BIG_SIZE:
                    break
    write_long_lines(big, long_dir, long_file)
    print(f"tree: {count} files; big.txt: {total} bytes")
    if count < 20000:
        sys.exit("not enough text files for the tree")


if __name__ == "__main__":
    main()
