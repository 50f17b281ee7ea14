#!/usr/bin/env python3
"""Compares tgrep with ripgrep (-j1 --no-mmap) and ugrep (-J1) on the inputs of prepare_data.py,
and tgrep.exe under Wine with the native tgrep, all in one run.
Every tool searches every file, hidden ones included, as text, without ignore files, and
prints line numbers and byte offsets as tgrep does. For each case it checks that the tools
select the same number of lines, then times them in rounds, the tools alternating within a
round (so that a burst of load on the machine hits every tool), and prints the median of
each with its spread (largest minus smallest run, in % of the median) and the ratios.
On the big file the bare reader runs in the same rounds: it reads the file as the engine
does (reads of four 64 KiB save regions into one buffer) and does nothing else, the bound no
search can beat (column t/read). Then the read system calls per GiB and tgrep's peak
resident memory, on the big file and on a file of 1 MiB lines, and the private heap's peak
for long patterns.
With a baseline (an earlier revision's tgrep and tgrep.exe) its figures come in the same
rounds, so that before and after are measured under the same load.
Usage: bench.py NATIVE_TGREP [WINE_TGREP_EXE [BASE_TGREP BASE_WINE_TGREP_EXE]]
(run.sh builds them and sets up Wine)"""
import os
import random
import re
import shutil
import statistics
import subprocess
import sys
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
DATA = os.path.join(ROOT, "build", "bench-data")
BIG_DIR = os.path.join(DATA, "big")
BIG = os.path.join(BIG_DIR, "big.txt")
TREE = os.path.join(DATA, "tree")
LONG_DIR = os.path.join(DATA, "long")
RUNS = max(5, int(os.environ.get("BENCH_RUNS", "5")))
ONLY = os.environ.get("BENCH_CASES")  # a regular expression over the case names
INPUTS = os.environ.get("BENCH_INPUTS", "big tree").split()  # which inputs: big, tree

# name, fixed strings, ignore case
CASES = [
    ("literal, 24 bytes", ["Free Software Foundation"], False),
    ("literal, 9 bytes", ["Copyright"], False),
    ("literal, 3 bytes", ["int"], False),
    ("literal, -i", ["warning"], True),
    ("5 fixed strings", ["malloc", "printf", "socket", "thread", "buffer"], False),
    ("never occurs", ["zqxjvkwpq_absent"], False),
]

# Regular expressions: name, tgrep's arguments, rg's, ugrep's (pattern included). rg gets
# (?-u) where it folds case, so that it folds ASCII only, as tgrep does; --no-unicode for -w,
# so that bytes of 128 and above are no word characters; --crlf for -x, since tgrep reads CR LF
# as a line end (text mode); it needs -P (and ugrep too) for the back-reference.
REGEX_CASES = [
    ("class + suffix -E", ["-E", "[A-Z]+_[A-Z]+"], ["-e", "[A-Z]+_[A-Z]+"], ["-E", "-e", "[A-Z]+_[A-Z]+"]),
    ("class + literal -E", ["-E", "[a-z]+_buffer"], ["-e", "[a-z]+_buffer"], ["-E", "-e", "[a-z]+_buffer"]),
    ("5 words alt. -E", ["-E", "malloc|printf|socket|thread|buffer"],
     ["-e", "malloc|printf|socket|thread|buffer"], ["-E", "-e", "malloc|printf|socket|thread|buffer"]),
    ("one word -G", ["-G", "Foundation"], ["-e", "Foundation"], ["-G", "-e", "Foundation"]),
    ("word -w -G", ["-G", "-w", "int"], ["--no-unicode", "-w", "-e", "int"], ["-G", "-w", "-e", "int"]),
    ("line -x -F", ["-F", "-x", "#endif"], ["--crlf", "-F", "-x", "-e", "#endif"], ["-F", "-x", "-e", "#endif"]),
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


def wine_cmd(exe, args, target, recurse):
    return ["wine", exe] + args + (["-r"] if recurse else []) + ["Z:" + target]


def rg_cmd(args, target, recurse):
    return ["rg", "-j1", "--no-mmap", "-uuu", "-a", "-n", "-b", "--no-heading", "--color=never"] + args + [target]


def ugrep_cmd(args, target, recurse):
    cmd = ["ugrep", "-J1", "-a", "-n", "-b", "--hidden", "--color=never", "--no-messages"]
    return cmd + (["-r"] if recurse else []) + args + [target]


def one_run(cmd):
    # Output goes through a pipe to cat: ugrep does no work at all when its output is /dev/null.
    start = time.perf_counter()
    tool = subprocess.Popen(cmd, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
    sink = subprocess.Popen(["cat"], stdin=tool.stdout, stdout=subprocess.DEVNULL)
    tool.stdout.close()
    tool.wait()
    sink.wait()
    return time.perf_counter() - start


def timed_rounds(cmds):
    """Median and spread per command; the commands alternate within each round, each round
    starting with the next one."""
    times = [[] for _ in cmds]
    for r in range(RUNS):
        for k in range(len(cmds)):
            i = (r + k) % len(cmds)
            times[i].append(one_run(cmds[i]))
    result = []
    for t in times:
        m = statistics.median(t)
        result.append((m, 100.0 * (max(t) - min(t)) / m))
    return result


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


def reads_per_gib(cmd):
    """read(2) calls per GiB of the big file, from strace's summary; None without strace."""
    if not shutil.which("strace"):
        return None
    out = subprocess.run(["strace", "-f", "-c", "-e", "trace=read"] + cmd, stdout=subprocess.DEVNULL,
                         stderr=subprocess.PIPE, text=True).stderr
    m = re.search(r"^\s*[\d.]+\s+[\d.]+\s+\d+\s+(\d+)\s+(?:\d+\s+)?read\s*$", out, re.M)
    return int(m.group(1)) / (os.path.getsize(BIG) / (1 << 30)) if m else None


def long_patterns(tgrep, base):
    """The private heap's peak and the peak resident memory for long patterns: a literal of
    10,000 bytes (letters and blanks; one byte repeated), 100 fixed strings of 10,000 bytes,
    over a file that holds some of them."""
    rnd = random.Random(1)
    def text(n):
        return "".join(rnd.choice("abcdefghijklmnopqrstuvwxyz ") for _ in range(n))
    literal, repeated = text(10000), "a" * 10000
    lines = [text(10000) for _ in range(100)]
    where = os.path.join(DATA, "longpat")
    os.makedirs(where, exist_ok=True)
    with open(os.path.join(where, "hits.txt"), "w") as out:
        out.write("\n".join(["x", literal, repeated] + lines[::10]) + "\n")
    fixed = [x for line in lines for x in ("-e", line)]
    cases = [("literal 10,000 -G", ["-G", "-e", literal]), ("literal 10,000 -E -i", ["-E", "-i", "-e", literal]),
             ("10,000 x 'a' -G", ["-G", "-e", repeated]), ("10,000 x 'a' -E -w", ["-E", "-w", "-e", repeated]),
             ("100 x 10,000 -F", ["-F"] + fixed), ("100 x 10,000 -F -i", ["-F", "-i"] + fixed)]
    tools = [("", tgrep)] + ([("base ", base[0])] if base else [])
    print("\nlong patterns (native): lines, private heap peak, peak resident memory")
    for name, args in cases:
        line = f"  {name:<22}"
        for label, exe in tools:
            probe = os.path.join(os.path.dirname(os.path.dirname(exe)), "heap_peak")
            heap = int(subprocess.run(tgrep_cmd(probe, args, where, False), capture_output=True,
                                      text=True).stdout or 0)
            rss = peak_rss_kib(tgrep_cmd(exe, args, where, False))
            lines_found = selected_lines(tgrep_cmd(exe, args, where, False))
            line += f"  {label}{lines_found} lines, heap {heap / (1 << 20):6.1f} MiB, rss {rss / 1024:6.1f} MiB"
        print(line, flush=True)


def fmt(m_spread):
    m, spread = m_spread
    return f"{m:7.3f} ±{spread / 2:3.0f}%"


def main():
    tgrep = sys.argv[1]
    exe = sys.argv[2] if len(sys.argv) > 2 else None
    base = sys.argv[3:5] if len(sys.argv) > 4 else None
    subprocess.run(["cat", BIG], stdout=subprocess.DEVNULL)  # into the page cache
    print(f"runs per figure: {RUNS} (median, ± half the spread of the runs); tools alternate "
          f"within each round; big file {os.path.getsize(BIG) / (1 << 30):.2f} GiB; "
          f"tree {sum(len(f) for _, _, f in os.walk(TREE))} files\n")
    bare = os.path.join(os.path.dirname(os.path.dirname(tgrep)), "bare_read")
    bare = bare if os.path.exists(bare) else None
    cols = (["tgrep s", "rg s", "ugrep s"] + (["wine s"] if exe else []) + (["base s", "wbase s"] if base else []) +
            (["read s"] if bare else []))
    header = (f"{'input':<5} {'case':<19} {'lines':>9} " + " ".join(f"{c:>13}" for c in cols) +
              f" {'t/rg':>5} {'t/ug':>5}" + (f" {'w/nat':>5} {'w/rg':>5}" if exe else "") +
              (f" {'b/rg':>5} {'wb/b':>5}" if base else "") + (f" {'t/read':>6} {'b/read':>6}" if bare else ""))
    print(header)
    print("-" * len(header))
    mismatches = []
    over = []
    for input_name, target, recurse in (("big", BIG_DIR, False), ("tree", TREE, True)):
        if input_name not in INPUTS:
            continue
        peer_target = BIG if input_name == "big" else TREE
        for name, t_args, r_args, u_args in all_cases():
            if ONLY and not re.search(ONLY, name):
                continue
            cmds = [tgrep_cmd(tgrep, t_args, target, recurse), rg_cmd(r_args, peer_target, recurse),
                    ugrep_cmd(u_args, peer_target, recurse)]
            if exe:
                cmds.append(wine_cmd(exe, t_args, target, recurse))
            if base:
                cmds += [tgrep_cmd(base[0], t_args, target, recurse), wine_cmd(base[1], t_args, target, recurse)]
            counts = [selected_lines(c) for c in cmds]
            if len(set(counts)) != 1:
                mismatches.append((input_name, name, counts))
            reading = bare and input_name == "big"
            if reading:
                cmds.append([bare, BIG])
            res = timed_rounds(cmds)
            t, r, u = res[0][0], res[1][0], res[2][0]
            times = [fmt(x) for x in res[:len(cmds) - 1 if reading else len(cmds)]]
            if bare:
                times.append(fmt(res[-1]) if reading else f"{'-':>13}")
            line = f"{input_name:<5} {name:<19} {counts[0]:>9} " + " ".join(times) + f" {t / r:>5.2f} {t / u:>5.2f}"
            if exe:
                w = res[3][0]
                line += f" {w / t:>5.2f} {w / r:>5.2f}"
            if base:
                b, wb = res[4][0], res[5][0]
                line += f" {b / r:>5.2f} {wb / b:>5.2f}"
            if bare:
                rd = res[-1][0] if reading else None
                line += f" {t / rd:>6.2f}" if rd else f" {'-':>6}"
                line += f" {res[4][0] / rd:>6.2f}" if rd and base else f" {'-':>6}"
            print(line, flush=True)
            # Done for a case: at most rg's time, or within 3 % of reading the file alone.
            if t / r > 1.0 and not (reading and t / res[-1][0] <= 1.03):
                over.append((input_name, name))
    print()
    for input_name, name, counts in mismatches:
        print(f"LINE COUNTS DIFFER: {input_name} / {name}: " + ", ".join(str(c) for c in counts))
    if not mismatches:
        print("selected-line counts: equal for every tool in every case")
    if over:
        print("above 1.0x rg and more than 3 % above the bare read: " + ", ".join(f"{i}/{n}" for i, n in over))
    t_reads = reads_per_gib(tgrep_cmd(tgrep, ["-F", "-e", "zqxjvkwpq_absent"], BIG_DIR, False))
    r_reads = reads_per_gib(rg_cmd(["-F", "-e", "zqxjvkwpq_absent"], BIG, False))
    if t_reads is not None and r_reads is not None:
        print(f"read(2) calls per GiB of the big file: tgrep {t_reads:.0f}, rg {r_reads:.0f}")
    cases = [c for c in all_cases() if not ONLY or re.search(ONLY, c[0])]
    heap_probe = os.path.join(os.path.dirname(os.path.dirname(tgrep)), "heap_peak")
    for what, target in (("the big file", BIG_DIR), ("1 MiB lines", LONG_DIR)):
        rss = max(peak_rss_kib(tgrep_cmd(tgrep, t, target, False)) for _, t, _, _ in cases)
        line = f"tgrep on {what}, largest over the cases: peak resident memory {rss / 1024:.1f} MiB"
        if os.path.exists(heap_probe):
            heap = max(int(subprocess.run(tgrep_cmd(heap_probe, t, target, False), capture_output=True,
                                          text=True).stdout or 0) for _, t, _, _ in cases)
            line += f", private heap peak {heap / (1 << 20):.1f} MiB"
        print(line)
    long_patterns(tgrep, base)


if __name__ == "__main__":
    main()
