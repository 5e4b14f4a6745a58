#!/usr/bin/python3
"""Runs build/bench/bench_triadic and prints one table: ns per sample of the triadic pyramids both
ways (the best of three repetitions) beside std::sort of the same signal, each ratio sort time /
ours, and the three refinements per fine value, which have no peer.

    /usr/bin/python3 bench/compare_triadic.py [build/bench/bench_triadic]"""
import json
import os
import subprocess
import sys

from ratio_table import print_table

here = os.path.dirname(os.path.abspath(__file__))
binary = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "build", "bench", "bench_triadic")
run = subprocess.run([binary, "--benchmark_format=json", "--benchmark_repetitions=3"], check=True,
                     capture_output=True, text=True)
ns = {}
for b in json.loads(run.stdout)["benchmarks"]:
    if b.get("run_type") != "iteration":
        continue
    name, J = b["run_name"].split("/")
    ns[(name, int(J))] = min(ns.get((name, int(J)), float("inf")), b["ns_per_sample"])
table = []
for name in ("fwtmed", "iwtmed", "fwtave", "iwtave", "nonlinear_triadic_predict", "AveRefineSeq",
             "LMIRefineSeq"):
    pyramid = name in ("fwtmed", "iwtmed", "fwtave", "iwtave")
    for J in sorted({J for n, J in ns if n == name}):
        table.append(((name, "3^%d" % J), ns[(name, J)],
                      {"std::sort": ns.get(("std_sort", J)) if pyramid else None}))
print_table(["driver", "n"], ["std::sort"], table)
