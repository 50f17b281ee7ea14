#!/usr/bin/env python3
"""Compares tgrep with ripgrep (-j1) and ugrep (-J1) on the inputs of prepare_data.py.
Every tool searches every file, hidden ones included, as text, without ignore files, and
prints line numbers and byte offsets as tgrep does. For each case it checks that the three
select the same number of lines, then prints median wall times and ratios; it also prints
tgrep's peak resident memory on the big file and tgrep.exe under Wine against native.
Usage: bench.py NATIVE_TGREP [WINE_TGREP_EXE]   (run.sh builds both and sets up Wine)"""
import os
import statistics
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
BIG_DIR = os.path.join(HERE, "data", "big")
BIG = os.path.join(BIG_DIR, "big.txt")
TREE = os.path.join(HERE, "data", "tree")
RUNS = int(os.environ.get("BENCH_RUNS", "5"))

# name, fixed strings, ignore case
CASES = [
    ("literal, 24 bytes", ["Free Software Foundation"], False),
    ("literal, 3 bytes", ["int"], False),
    ("literal, -i", ["warning"], True),
    ("5 fixed strings", ["malloc", "printf", "socket", "thread", "buffer"], False),
    ("never occurs", ["zqxjvkwpq_absent"], False),
]

# Regular expressions: name, tgrep's arguments, rg's, ugrep's (pattern included). rg gets
# (?-u) where it folds case, so that it folds ASCII only, as tgrep does; it needs -P (and
# ugrep too) for the back-reference.
REGEX_CASES = [
    ("class + suffix -E", ["-E", "[A-Z]+_[A-Z]+"], ["-e", "[A-Z]+_[A-Z]+"], ["-E", "-e", "[A-Z]+_[A-Z]+"]),
    ("5 words alt. -E", ["-E", "malloc|printf|socket|thread|buffer"],
     ["-e", "malloc|printf|socket|thread|buffer"], ["-E", "-e", "malloc|printf|socket|thread|buffer"]),
    ("one word -G", ["-G", "Foundation"], ["-e", "Foundation"], ["-G", "-e", "Foundation"]),
    ("word -w -G", ["-G", "-w", "int"], ["-w", "-e", "int"], ["-G", "-w", "-e", "int"]),
    ("regex -i -E", ["-E", "-i", "err(or|no)[a-z]*"], ["-i", "-e", "(?-u)err(or|no)[a-z]*"],
     ["-E", "-i", "-e", "err(or|no)[a-z]*"]),
    ("back-ref -E", ["-E", "(printf).*\\1"], ["-P", "-e", "(printf).*\\1"], ["-P", "-e", "(printf).*\\1"]),
    ("regex, no match -E", ["-E", "zq[0-9]+xj"], ["-e", "zq[0-9]+xj"], ["-E", "-e", "zq[0-9]+xj"]),
]


def fixed_args(strings, fold):
    args = [x for s in strings for x in ("-e", s)]
    tgrep = ["-F"] + (["-i"] if fold else []) + args
    # (?-u): ASCII case folding, as tgrep's; the strings are plain letters.
    rg = (["-i"] + [x for s in strings for x in ("-e", "(?-u)" + s)]) if fold else ["-F"] + args
    ugrep = ["-F"] + (["-i"] if fold else []) + args
    return tgrep, rg, ugrep


def all_cases():
    for name, strings, fold in CASES:
        yield (name,) + fixed_args(strings, fold)
    yield from REGEX_CASES


def tgrep_cmd(exe, args, target, recurse):
    return [exe] + args + (["-r"] if recurse else []) + [target]


def rg_cmd(args, target, recurse):
    return ["rg", "-j1", "-uuu", "-a", "-n", "-b", "--no-heading", "--color=never"] + args + [target]


def ugrep_cmd(args, target, recurse):
    cmd = ["ugrep", "-J1", "-a", "-n", "-b", "--hidden", "--color=never", "--no-messages"]
    return cmd + (["-r"] if recurse else []) + args + [target]


def wall(cmd, runs=RUNS):
    # Output goes through a pipe to cat: ugrep does no work at all when its output is /dev/null.
    times = []
    for _ in range(runs):
        start = time.perf_counter()
        tool = subprocess.Popen(cmd, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        sink = subprocess.Popen(["cat"], stdin=tool.stdout, stdout=subprocess.DEVNULL)
        tool.stdout.close()
        tool.wait()
        sink.wait()
        times.append(time.perf_counter() - start)
    return statistics.median(times)


def selected_lines(cmd):
    proc = subprocess.Popen(cmd, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
    count = 0
    while True:
        chunk = proc.stdout.read(1 << 20)
        if not chunk:
            break
        count += chunk.count(b"\n")
    proc.wait()
    return count


def peak_rss_kib(cmd):
    out = subprocess.run(["/usr/bin/time", "-f", "%M"] + cmd, stdout=subprocess.DEVNULL,
                         stderr=subprocess.PIPE, text=True).stderr.strip().splitlines()
    return int(out[-1])


def main():
    tgrep = sys.argv[1]
    exe = sys.argv[2] if len(sys.argv) > 2 else None
    subprocess.run(["cat", BIG], stdout=subprocess.DEVNULL)  # into the page cache
    print(f"runs per figure: {RUNS} (median); big file {os.path.getsize(BIG) / (1 << 30):.2f} GiB; "
          f"tree {sum(len(f) for _, _, f in os.walk(TREE))} files\n")
    header = f"{'input':<6} {'case':<18} {'lines':>10} {'tgrep s':>8} {'rg s':>8} {'ugrep s':>8} {'t/rg':>6} {'t/ug':>6}"
    print(header)
    print("-" * len(header))
    mismatches = []
    for input_name, target, recurse in (("big", BIG_DIR, False), ("tree", TREE, True)):
        peer_target = BIG if input_name == "big" else TREE
        for name, t_args, r_args, u_args in all_cases():
            t_cmd = tgrep_cmd(tgrep, t_args, target, recurse)
            r_cmd = rg_cmd(r_args, peer_target, recurse)
            u_cmd = ugrep_cmd(u_args, peer_target, recurse)
            counts = [selected_lines(c) for c in (t_cmd, r_cmd, u_cmd)]
            if len(set(counts)) != 1:
                mismatches.append((input_name, name, counts))
            t, r, u = wall(t_cmd), wall(r_cmd), wall(u_cmd)
            print(f"{input_name:<6} {name:<18} {counts[0]:>10} {t:>8.3f} {r:>8.3f} {u:>8.3f} "
                  f"{t / r:>6.2f} {t / u:>6.2f}")
    print()
    for input_name, name, counts in mismatches:
        print(f"LINE COUNTS DIFFER: {input_name} / {name}: tgrep {counts[0]}, rg {counts[1]}, ugrep {counts[2]}")
    if not mismatches:
        print("selected-line counts: equal for all three tools in every case")
    rss = max(peak_rss_kib(tgrep_cmd(tgrep, t, BIG_DIR, False)) for _, t, _, _ in all_cases())
    print(f"tgrep peak resident memory on the big file (largest over the cases): {rss / 1024:.1f} MiB")
    if exe:
        print()
        print(f"{'big file, Wine vs native':<26} {'native s':>9} {'wine s':>9} {'ratio':>6}")
        for name, t_args, _, _ in all_cases():
            n = wall(tgrep_cmd(tgrep, t_args, BIG_DIR, False), 3)
            w = wall(["wine", exe] + tgrep_cmd("", t_args, "Z:" + BIG_DIR, False)[1:], 3)
            print(f"{name:<26} {n:>9.3f} {w:>9.3f} {w / n:>6.2f}")


if __name__ == "__main__":
    main()
