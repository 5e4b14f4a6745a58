#!/usr/bin/python3
"""Runs bench/octave/large_calls.m and prints one table: milliseconds per large call of every
plug-in from Octave beside create_and_fill of the same output size (the floor of any call), and
beside that floor plus the driver's own time, with the ratios floor / ours and
(floor + driver) / ours (1 / 1.15 = 0.87 is the goal for the second).

    /usr/bin/python3 bench/compare_octave_floor.py [build] [--before DIR] [--rounds N]

The driver's own time comes from a profile of one more run (perf record on task-clock): the
CPU time spent in the plug-in's own .mex file, divided by its number of calls. It is the
driver's time only when the plug-in runs on one thread (MULTISCALE_THREADS=1); with more threads
the column is left out. Time in shared libraries (libm's log, pow, sin and cos) is not counted:
best_basis and the trigonometric rows understate their drivers. --before DIR times the plug-ins of another folder as well (another build
of the same code, in a second run) and adds the ratio before / ours. --repeat N makes N such
runs of each, taking turns, and keeps each row's minimum. The environment passes
through: MALLOC_MMAP_THRESHOLD_ and MALLOC_TRIM_THRESHOLD_ (see README.md), MULTISCALE_THREADS.
Pin the run to a core with taskset."""
import argparse
import os
import subprocess
import sys
import tempfile

from ratio_table import print_table

here = os.path.dirname(os.path.abspath(__file__))
parser = argparse.ArgumentParser()
parser.add_argument("build", nargs="?", default=os.path.join(here, "..", "build"))
parser.add_argument("--before")
parser.add_argument("--rounds", type=int, default=15)
parser.add_argument("--repeat", type=int, default=1)
args = parser.parse_args()
one_thread = os.environ.get("MULTISCALE_THREADS") == "1"
period_ms = 0.1  # one sample per 0.1 ms of task clock

script = os.path.join(here, "octave", "large_calls.m")


def run(folder, profile):
    """{name: (rows, cols, ours ms, floor ms, calls)} and, profiled, {mex file: CPU ms}."""
    command = ["octave", "--no-gui", "--norc", "-q", script, args.build, str(args.rounds), folder]
    cpu = {}
    with tempfile.TemporaryDirectory() as tmp:
        data = os.path.join(tmp, "perf.data")
        if profile:
            command = ["perf", "record", "-q", "-e", "task-clock", "-c", str(int(period_ms * 1e6)),
                       "-o", data, "--"] + command
        done = subprocess.run(command, capture_output=True, text=True)
        if profile:
            report = subprocess.run(["perf", "report", "-i", data, "--stdio", "-n", "--sort", "dso"],
                                    capture_output=True, text=True).stdout
            for line in report.splitlines():
                fields = line.split()
                if len(fields) == 3 and fields[0].endswith("%") and fields[2].endswith(".mex"):
                    cpu[fields[2][:-len(".mex")]] = int(fields[1]) * period_ms
    rows = {}
    for line in done.stdout.splitlines():
        fields = line.split()
        if len(fields) == 6:
            rows[fields[0]] = (int(fields[1]), int(fields[2]), float(fields[3]), float(fields[4]),
                               int(fields[5]))
    if not rows:
        sys.exit("no rows from Octave:\n" + done.stdout + done.stderr)
    return rows, cpu


def fastest(a, b):
    """Per row, the run with the lesser time of the plug-in (and the floor of that run)."""
    return {name: min(a[name], b.get(name, a[name]), key=lambda row: row[2]) for name in a}


ours, cpu, before = {}, {}, {}
for repetition in range(args.repeat):
    # The two take turns at going first, so neither gains from the order.
    if args.before and repetition % 2 == 1:
        before = fastest(run(args.before, False)[0], before)
    ours = fastest(run(os.path.join(args.build, "mex"), False)[0], ours)
    if args.before and repetition % 2 == 0:
        before = fastest(run(args.before, False)[0], before)
if one_thread:
    # A run of its own: the profile slows the calls it samples.
    profiled, cpu = run(os.path.join(args.build, "mex"), True)
    cpu = {name: ms / profiled[name][4] for name, ms in cpu.items() if name in profiled}
peers = ["create_and_fill"] + (["floor + driver"] if one_thread else []) + (["before"] if before else [])
table = []
for name, (r, k, t, floor, calls) in ours.items():
    times = {"create_and_fill": floor}
    if one_thread and name in cpu:
        times["floor + driver"] = floor + cpu[name]
    if name in before:
        times["before"] = before[name][2]
    table.append(((name, "%d x %d" % (r, k)), t, times))
print_table(["plug-in", "result"], peers, table, unit="ms/call")
