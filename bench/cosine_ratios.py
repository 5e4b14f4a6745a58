#!/usr/bin/python3
"""Prints the ns-per-sample table of bench_cosine and the ratios to FFTW's REDFT11.

    build/bench/bench_cosine --benchmark_repetitions=5 --benchmark_format=json > cosine.json
    bench/cosine_ratios.py cosine.json
"""
import json
import sys


def main(path):
    with open(path) as f:
        runs = json.load(f)["benchmarks"]
    # The fastest of the repetitions: on a shared machine the one least disturbed by other load.
    table = {}
    for r in runs:
        if r.get("run_type", "iteration") != "iteration":
            continue
        name, n = r["run_name"].split("/")[:2]
        row = table.setdefault(int(n), {})
        key = name.removeprefix("BM_")
        row[key] = min(row.get(key, float("inf")), r["per_sample"] * 1e9)
    columns = ["fftw_redft11", "cosine_type4", "plain_cosine_type4",
               "cospacket_decompose", "cospacket_reconstruct"]
    print("ns per sample (cospacket: per table entry, depth 4); ratio = ours / FFTW REDFT11")
    print(f"{'n':>8} " + " ".join(f"{c:>22}" for c in columns) + f" {'type4/fftw':>11} {'plain/fftw':>11}")
    for n in sorted(table):
        row = table[n]
        cells = " ".join(f"{row.get(c, float('nan')):22.2f}" for c in columns)
        fftw = row.get("fftw_redft11", float("nan"))
        print(f"{n:>8} {cells} {row['cosine_type4'] / fftw:11.2f} {row['plain_cosine_type4'] / fftw:11.2f}")


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "/dev/stdin")
