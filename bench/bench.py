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


def tgrep_cmd(exe, strings, fold, target, recurse):
    cmd = [exe, "-F"] + (["-i"] if fold else []) + (["-r"] if recurse else [])
    for s in strings:
        cmd += ["-e", s]
    return cmd + [target]


def rg_cmd(strings, fold, target, recurse):
    # (?-u): ASCII case folding, as tgrep's; the strings are plain letters.
    cmd = ["rg", "-j1", "-uuu", "-a", "-n", "-b", "--no-heading", "--color=never"]
    if fold:
        cmd += ["-i"] + [x for s in strings for x in ("-e", "(?-u)" + s)]
    else:
        cmd += ["-F"] + [x for s in strings for x in ("-e", s)]
    return cmd + [target]


def ugrep_cmd(strings, fold, target, recurse):
    cmd = ["ugrep", "-J1", "-F", "-a", "-n", "-b", "--hidden", "--color=never", "--no-messages"]
    cmd += (["-i"] if fold else []) + (["-r"] if recurse else [])
    cmd += [x for s in strings for x in ("-e", s)]
    return cmd + [target]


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
        for name, strings, fold in CASES:
            t_cmd = tgrep_cmd(tgrep, strings, fold, target, recurse)
            r_cmd = rg_cmd(strings, fold, peer_target, recurse)
            u_cmd = ugrep_cmd(strings, fold, peer_target, recurse)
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
    rss = max(peak_rss_kib(tgrep_cmd(tgrep, s, f, BIG_DIR, False)) for _, s, f in CASES)
    print(f"tgrep peak resident memory on the big file (largest over the cases): {rss / 1024:.1f} MiB")
    if exe:
        print()
        print(f"{'big file, Wine vs native':<26} {'native s':>9} {'wine s':>9} {'ratio':>6}")
        for name, strings, fold in CASES:
            n = wall(tgrep_cmd(tgrep, strings, fold, BIG_DIR, False), 3)
            w = wall(["wine", exe] + tgrep_cmd("", strings, fold, "Z:" + BIG_DIR, False)[1:], 3)
            print(f"{name:<26} {n:>9.3f} {w:>9.3f} {w / n:>6.2f}")


if __name__ == "__main__":
    main()
