#!/usr/bin/python3
"""Runs bench/octave/plugins_vs_fft.m in Octave and prints one table: microseconds per call of
every plug-in called from Octave beside Octave's own fft of the same length, each ratio fft
time / ours (above 1: the plug-in takes less time than fft).

    /usr/bin/python3 bench/compare_octave.py [build]
The environment passes through: MALLOC_MMAP_THRESHOLD_ and MALLOC_TRIM_THRESHOLD_ (see
README.md), MULTISCALE_THREADS."""
import os
import subprocess
import sys

from ratio_table import print_table

here = os.path.dirname(os.path.abspath(__file__))
build = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "build")
run = subprocess.run(["octave", "--no-gui", "--norc", "-q", os.path.join(here, "octave", "plugins_vs_fft.m"),
                      build], capture_output=True, text=True)
table = []
for line in run.stdout.splitlines():
    fields = line.split("\t")
    if len(fields) != 4:
        continue
    name, size, ours, fft = fields[0], fields[1], float(fields[2]), float(fields[3])
    table.append(((name, size), 1e6 * ours, {"Octave fft": 1e6 * fft}))
if not table:
    sys.exit("no rows from Octave:\n" + run.stdout + run.stderr)
print_table(["plug-in", "n"], ["Octave fft"], table, unit="us/call")
