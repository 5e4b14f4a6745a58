#!/usr/bin/python3
"""Times every threaded driver of bench_threads at each thread count 1 .. the cores and prints one
table: the best time per count (the minimum over --rounds runs of the whole program, so that a
busy spell on a loaded machine spoils a round rather than a row), the speed-up at the largest
count, and every count slower than a smaller one by more than --tolerance. The row `copy` gives
the copy bandwidth at each count; a driver's GB/s (what it must read and write, at the least) is
set beside it at the largest count.

    /usr/bin/python3 bench/thread_scaling.py [--build build] [--rounds 3] [--filter REGEX]
        [--save FILE.json] [--before FILE.json | --before-build DIR]

--save keeps the best times; --before FILE prints, under the table, each call's speed-ups of
that earlier run beside this one's; --before-build DIR times DIR/bench/bench_threads too, the
two programs taking turns round by round, and prints its table and the same comparison.
"""

import argparse
import json
import os
import subprocess
import sys
import tempfile


def run_once(program, filter_, min_time):
    with tempfile.NamedTemporaryFile(suffix=".json") as out:
        subprocess.run(
            [program, f"--benchmark_filter={filter_}", f"--benchmark_min_time={min_time}",
             f"--benchmark_out={out.name}", "--benchmark_out_format=json"],
            check=True, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        return json.load(open(out.name)).get("benchmarks", [])


def best_times(programs, filter_, rounds, min_time):
    """For each program {call: {threads: (ms, GB/s)}}, the fastest of the rounds; the programs
    take turns in every round, first one first, then the other."""
    best = [{} for _ in programs]
    for r in range(rounds):
        print(f"round {r + 1} of {rounds}", file=sys.stderr, flush=True)
        turns = list(zip(programs, best))
        for program, table in (turns if r % 2 == 0 else turns[::-1]):
            for b in run_once(program, filter_, min_time):
                name = b["run_name"].split("/")[0]
                threads = int(b["run_name"].split(":")[1].split("/")[0])
                ms = b["real_time"] * {"ms": 1.0, "us": 1e-3, "ns": 1e-6, "s": 1e3}[b["time_unit"]]
                row = table.setdefault(name, {})
                if threads not in row or ms < row[threads][0]:
                    row[threads] = (ms, b.get("GB_per_s", 0.0))
    return best


def slower_counts(row, tolerance):
    """The counts c slower than some smaller count c' by more than tolerance, as 'c (c')'."""
    flagged = []
    counts = sorted(row)
    for i, c in enumerate(counts):
        fastest_before = min(counts[:i], key=lambda k: row[k][0], default=None)
        if fastest_before is not None and row[c][0] > row[fastest_before][0] * (1 + tolerance):
            flagged.append(f"{c} ({fastest_before})")
    return flagged


def figure(ms):
    return f"{ms:.3g}" if ms < 100 else f"{ms:.0f}"


def print_table(best, tolerance):
    counts = sorted({c for row in best.values() for c in row})
    top = counts[-1]
    copy = best.get("copy", {})
    print("| call | " + " | ".join(str(c) for c in counts) +
          f" | 1 / {top} | GB/s at {top} (copy) | slower than a smaller count |")
    print("|---|" + "---|" * len(counts) + "---|---|---|")
    for name, row in best.items():
        times = " | ".join(figure(row[c][0]) if c in row else "" for c in counts)
        speedup = row[1][0] / row[top][0] if 1 in row and top in row else float("nan")
        rate = f"{row[top][1]:.0f}" + (f" ({copy[top][1]:.0f})" if top in copy else "")
        flagged = ", ".join(slower_counts(row, tolerance)) or "none"
        print(f"| {name} | {times} | {speedup:.1f}x | {rate} | {flagged} |")


def print_before(best, before, tolerance):
    counts = sorted({c for row in best.values() for c in row})
    print("\nSpeed-up over one thread, before -> after:\n")
    print("| call | " + " | ".join(str(c) for c in counts) + " | slower counts before | after |")
    print("|---|" + "---|" * len(counts) + "---|---|")
    for name, row in best.items():
        old = before.get(name)
        if old is None:
            continue
        cells = []
        for c in counts:
            if c in row and c in old and 1 in row and 1 in old:
                cells.append(f"{old[1][0] / old[c][0]:.2f} -> {row[1][0] / row[c][0]:.2f}")
            else:
                cells.append("")
        print(f"| {name} | " + " | ".join(cells) + f" | {len(slower_counts(old, tolerance))} | "
              f"{len(slower_counts(row, tolerance))} |")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default="build")
    parser.add_argument("--rounds", type=int, default=3)
    parser.add_argument("--filter", default=".", help="of the calls, as '^(copy|dct)/'")
    parser.add_argument("--min-time", default="0.05", help="seconds per count and round")
    parser.add_argument("--tolerance", type=float, default=0.05,
                        help="how much slower than a smaller count a count may be before it is listed")
    parser.add_argument("--save")
    parser.add_argument("--before")
    parser.add_argument("--before-build")
    args = parser.parse_args()
    programs = [os.path.join(args.build, "bench", "bench_threads")]
    if args.before_build:
        programs.insert(0, os.path.join(args.before_build, "bench", "bench_threads"))
    times = best_times(programs, args.filter, args.rounds, args.min_time)
    best = times[-1]
    if args.save:
        with open(args.save, "w") as f:
            json.dump({k: {str(c): v for c, v in row.items()} for k, row in best.items()}, f)
    before = None
    if args.before_build:
        before = times[0]
        print(f"Before ({args.before_build}):\n")
        print_table(before, args.tolerance)
        print(f"\nAfter ({args.build}):\n")
    elif args.before:
        before = {k: {int(c): tuple(v) for c, v in row.items()}
                  for k, row in json.load(open(args.before)).items()}
    print_table(best, args.tolerance)
    if before is not None:
        print_before(best, before, args.tolerance)


if __name__ == "__main__":
    main()
