"""One table of ns per sample for the DCT-IV and the cosine packet drivers beside FFTW's REDFT11.

Usage: /usr/bin/python3 bench/compare_cosine.py [build/bench/bench_cosine]
Runs the Google Benchmark program (ours, the plain form and FFTW in one run) and prints for each n:
FFTW's REDFT11, our cosine_type4 (the kernel, and the plug-in through our in-process host), the
plain form (the whole 8n-point FFT in textbook loops), the
cosine packet analysis and synthesis of depth 4 per table entry beside FFTW's batched REDFT11
over the same blocks plus the folding, and every ratio FFTW time / ours.
"""
import json
import os
import subprocess
import sys

from ratio_table import print_table

here = os.path.dirname(os.path.abspath(__file__))
binary = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "build", "bench", "bench_cosine")

runs = json.loads(subprocess.run(
    [binary, "--benchmark_format=json", "--benchmark_min_time=0.2", "--benchmark_repetitions=5"],
    check=True, capture_output=True, text=True).stdout)
times = {}
for b in runs["benchmarks"]:
    if b.get("run_type") != "iteration":
        continue
    # The best of the repetitions: the machine may be shared.
    name, n = b["run_name"].split("/")
    key = (name[3:], int(n))
    times[key] = min(times.get(key, float("inf")), b["ns_per_sample"])

# FFTW's REDFT11 is the peer of the DCT-IV kernels; of the cosine packet tables, FFTW's batched
# REDFT11 over the same blocks plus the same folding.
table = []
for name in ("cosine_type4", "prepared_cosine_type4", "plugin_cosine_type4", "plain_cosine_type4", "cospacket_decompose",
             "cospacket_reconstruct"):
    peer = "fftw_redft11" if "type4" in name else "fftw_" + name
    for n in sorted({n for _, n in times}):
        table.append(((name, n), times.get((name, n)), {"FFTW": times.get((peer, n))}))
print_table(["kernel", "n"], ["FFTW"], table)
