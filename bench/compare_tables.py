"""One table of ns per sample for the table drivers beside PyWavelets, with ratios.

Usage: build/bench/bench_tables --benchmark_out=tables.json --benchmark_out_format=json
       /usr/bin/python3 bench/compare_tables.py tables.json
bench_tables times PyWavelets inside the same run (bench/pywt_tables.py); this prints, for each
table, n and m, our ns per sample and multiply-adds per ns, PyWavelets' ns per sample and how
many times faster we are.
"""
import json
import sys

from ratio_table import print_table

PEERS = {"tiwt": "pywt_swt", "tiwtsynthesis": "pywt_iswt", "wpd": "pywt_wp",
         "wpsynthesis": "pywt_wp_reconstruct"}


def main():
    rows = {}
    for b in json.load(open(sys.argv[1]))["benchmarks"]:
        parts = b["name"].split("/")
        J, m = int(parts[1].split(":")[1]), int(parts[2].split(":")[1])
        rows[(parts[0], J, m)] = b
    table = []
    for ours, peer in PEERS.items():
        for (name, J, m), b in sorted(rows.items()):
            if name != ours:
                continue
            p = rows.get((peer, J, m))
            table.append(((ours, "2^%d" % J, m, "%.2f" % b["madd_per_ns"]), b["ns_per_sample"],
                          {"PyWavelets": p["ns_per_sample"] if p else None}))
    print_table(["table", "n", "m", "madd/ns"], ["PyWavelets"], table, digits=1)

if __name__ == "__main__":
    main()
