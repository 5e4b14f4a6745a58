"""One table of ns per sample for the DCT-IV and the cosine packet drivers beside FFTW's REDFT11.

Usage: /usr/bin/python3 bench/compare_cosine.py [build/bench/bench_cosine]
Runs the Google Benchmark program (ours, the plain form and FFTW in one run) and prints for each n:
FFTW's REDFT11, our cosine_type4, the plain form (the whole 8n-point FFT in textbook loops), the
cosine packet analysis and synthesis of depth 4 per table entry, and for the two DCT-IV forms
the ratio FFTW time / ours.
"""
import json
import os
import subprocess
import sys

from ratio_table import print_table

here = os.path.dirname(os.path.abspath(__file__))
binary = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "build", "bench", "bench_cosine")

runs = json.loads(subprocess.run(
    [binary, "--benchmark_format=json", "--benchmark_min_time=0.2", "--benchmark_repetitions=5",
     "--benchmark_report_aggregates_only=true"],
    check=True, capture_output=True, text=True).stdout)
times = {}
for b in runs["benchmarks"]:
    if b.get("aggregate_name") != "median":
        continue
    name, n = b["run_name"].split("/")
    times[(name[3:], int(n))] = b["ns_per_sample"]

# FFTW's REDFT11 is the peer of the DCT-IV kernels; the cosine packet rows have no peer.
table = []
for name in ("cosine_type4", "plain_cosine_type4", "cospacket_decompose", "cospacket_reconstruct"):
    for n in sorted({n for _, n in times}):
        peers = {"FFTW": times.get(("fftw_redft11", n))} if "type4" in name else {}
        table.append(((name, n), times.get((name, n)), peers))
print_table(["kernel", "n"], ["FFTW"], table)
