#!/usr/bin/python3
"""Runs build/bench/bench_symmetric and bench/peers_pywt_symmetric.py and prints one table: ns per
sample of the symmetric dpwt and idpwt (the best of three repetitions) beside PyWavelets' bior2.2
(5/3) and bior4.4 (9/7), each ratio peer time / ours.

    /usr/bin/python3 bench/compare_symmetric.py [build/bench/bench_symmetric]"""
import json
import os
import subprocess
import sys

from ratio_table import print_table

here = os.path.dirname(os.path.abspath(__file__))
binary = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "build", "bench", "bench_symmetric")
run = subprocess.run([binary, "--benchmark_filter=^BM_symmetric_", "--benchmark_format=json",
                      "--benchmark_repetitions=3"], check=True,
                     capture_output=True, text=True)
ours = {}
for b in json.loads(run.stdout)["benchmarks"]:
    if b.get("run_type") != "iteration":
        continue
    name, J, taps = b["run_name"].split("/")  # BM_symmetric_dpwt/<J>/<taps>
    key = (name[len("BM_symmetric_"):], int(J), int(taps))
    ours[key] = min(ours.get(key, float("inf")), b["ns_per_sample"])
peers = json.loads(subprocess.run(["/usr/bin/python3", os.path.join(here, "peers_pywt_symmetric.py")],
                                  check=True, capture_output=True, text=True).stdout)
table = []
for (kind, J, taps), t in sorted(ours.items()):
    pair = "5/3" if taps == 5 else "9/7"
    table.append(((kind, pair, "2^%d" % J), t, {"PyWavelets": peers.get("pywt_%s/%d/%d" % (kind, J, taps))}))
print_table(["driver", "pair", "n"], ["PyWavelets"], table)
