"""One table of ns per sample for dpwt/idpwt beside GSL and PyWavelets, with ratios.

Usage: /usr/bin/python3 bench/compare_orthogonal.py [build/bench/bench_orthogonal]
Runs the Google Benchmark program (ours and GSL in one run) and bench/peers_pywt.py, then prints
for each n and m: our time, GSL's, PyWavelets', and each peer's time over ours.
"""
import json
import os
import subprocess
import sys

from ratio_table import print_table

here = os.path.dirname(os.path.abspath(__file__))
binary = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "build", "bench", "bench_orthogonal")

ours = json.loads(subprocess.run(
    [binary, "--benchmark_filter=BM_(dpwt|idpwt|gsl)", "--benchmark_format=json",
     "--benchmark_min_time=0.2", "--benchmark_repetitions=3", "--benchmark_report_aggregates_only=true"],
    check=True, capture_output=True, text=True).stdout)
times = {}
for b in ours["benchmarks"]:
    if b.get("aggregate_name") != "median":
        continue
    name, J, m = b["run_name"].split("/")
    times[(name, int(J), int(m))] = b["ns_per_sample"]

peers = json.loads(subprocess.run(["/usr/bin/python3", os.path.join(here, "peers_pywt.py"), "--json"],
                                  check=True, capture_output=True, text=True).stdout)
for op, J, m, ns in peers:
    times[("pywt_" + op, J, m)] = ns

table = []
for ours_name, gsl_name, pywt_name in (("BM_dpwt", "BM_gsl_forward", "pywt_wavedec"),
                                       ("BM_idpwt", "BM_gsl_inverse", "pywt_waverec")):
    for m in (4, 8, 20):
        for J in range(10, 21, 2):
            peers = {"GSL": times.get((gsl_name, J, m)), "PyWavelets": times.get((pywt_name, J, m))}
            table.append(((ours_name[3:], J, m), times.get((ours_name, J, m)), peers))
print_table(["", "J", "m"], ["GSL", "PyWavelets"], table)
