#!/usr/bin/python3
"""Runs build/bench/bench_hartley and bench/peers_scipy.py and prints one table: ns per sample
of each transform (the best of all passes and repetitions) beside FFTW and SciPy, each ratio
peer time / ours. The split_* rows are the kernels through DCT-IVs of half the length (the
plug-ins' route below 2^8), dct .. idst and hartley the Hartley route (theirs from 2^8); the
plugin_* rows are the plug-ins called through our in-process host (tables built, arrays
created, as every call of a plug-in does).

    /usr/bin/python3 bench/compare_hartley.py [build/bench/bench_hartley]"""
import json
import os
import subprocess
import sys

from ratio_table import print_table

here = os.path.dirname(os.path.abspath(__file__))
default = os.path.join(here, "..", "build", "bench", "bench_hartley")
binary = sys.argv[1] if len(sys.argv) > 1 else default
# Passes over the whole set, so that a busy spell on the machine spoils one pass of a row rather
# than all its repetitions; each row keeps its best time.
ns = {}
for _ in range(5):
    run = subprocess.run([binary, "--benchmark_format=json", "--benchmark_repetitions=3",
                          "--benchmark_min_time=0.05"], check=True, capture_output=True, text=True)
    for b in json.loads(run.stdout)["benchmarks"]:
        if b.get("run_type") != "iteration":
            continue
        name = b["run_name"]
        ns[name] = min(ns.get(name, float("inf")), b["ns_per_sample"])
scipy = json.loads(subprocess.run(["/usr/bin/python3", os.path.join(here, "peers_scipy.py")],
                                  check=True, capture_output=True, text=True).stdout)
ns.update(scipy)

rows = (("split_dct", "fftw_redft10", "scipy_dct2"), ("split_idct", "fftw_redft01", "scipy_dct3"),
        ("split_dst", "fftw_rodft10", "scipy_dst2"), ("split_idst", "fftw_rodft01", "scipy_dst3"),
        ("dct", "fftw_redft10", "scipy_dct2"), ("idct", "fftw_redft01", "scipy_dct3"),
        ("dst", "fftw_rodft10", "scipy_dst2"), ("idst", "fftw_rodft01", "scipy_dst3"),
        ("hartley", "fftw_dht", None),
        ("plugin_dct", "fftw_redft10", "scipy_dct2"), ("plugin_idct", "fftw_redft01", "scipy_dct3"),
        ("plugin_dst", "fftw_rodft10", "scipy_dst2"), ("plugin_idst", "fftw_rodft01", "scipy_dst3"))
table = []
for ours, fftw, sp in rows:
    for m in range(8, 23):
        key = lambda name: f"{name}/{m}"
        peers = {"FFTW": ns.get(key(fftw)), "SciPy": ns.get(key(sp)) if sp else None}
        table.append(((ours, "2^%d" % m), ns.get(key(ours)), peers))
print_table(["kernel", "N"], ["FFTW", "SciPy"], table)
