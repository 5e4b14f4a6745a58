#!/usr/bin/python3
"""One table of ns per sample for the table drivers beside PyWavelets' fastest route, with ratios.

Usage: /usr/bin/python3 bench/compare_tables.py [build/bench/bench_tables]
Runs our drivers (three repetitions, each row keeps its best) and PyWavelets once (each of its
times is already the minimum of several calls inside Python), then prints for each table, n, m
and depth D our ns per sample and multiply-adds per ns, PyWavelets' ns per sample and the ratio.
"""
import json
import os
import subprocess
import sys

from ratio_table import print_table

TABLES = ("tiwt", "tiwtsynthesis", "wpd", "wpsynthesis")


def run(binary, pattern, repetitions):
    out = subprocess.run([binary, "--benchmark_format=json", "--benchmark_filter=" + pattern,
                          "--benchmark_repetitions=%d" % repetitions], check=True,
                         capture_output=True, text=True).stdout
    best = {}
    for b in json.loads(out)["benchmarks"]:
        if b.get("run_type") != "iteration" or "ns_per_sample" not in b:
            continue
        parts = b["run_name"].split("/")
        key = (parts[0],) + tuple(int(p.split(":")[1]) for p in parts[1:4])
        if key not in best or b["ns_per_sample"] < best[key]["ns_per_sample"]:
            best[key] = b
    return best


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    binary = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "build", "bench", "bench_tables")
    rows = run(binary, "^(%s)/" % "|".join(TABLES), 3)
    rows.update(run(binary, "^pywt_", 1))
    table = []
    for name in TABLES:
        for (kind, J, m, D), b in sorted(rows.items()):
            if kind != name:
                continue
            p = rows.get(("pywt_" + name, J, m, D))
            table.append(((name, "2^%d" % J, m, D, "%.2f" % b["madd_per_ns"]), b["ns_per_sample"],
                          {"PyWavelets": p["ns_per_sample"] if p else None}))
    print_table(["table", "n", "m", "D", "madd/ns"], ["PyWavelets"], table)


if __name__ == "__main__":
    main()
