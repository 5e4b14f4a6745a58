"""One run of the planar benchmark beside its peers, printed as one table of ns per sample and
ratios (each peer's time over ours).

Usage: /usr/bin/python3 bench/compare_planar.py [build directory, default build]
Runs build/bench/bench_planar (our dpwt2/idpwt2 and GSL's 2-D transforms, standard and
non-standard form) and then bench/peers_pywt_planar.py (PyWavelets wavedec2/waverec2).
"""
import json
import os
import subprocess
import sys

from ratio_table import print_table

HERE = os.path.dirname(os.path.abspath(__file__))


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else "build"
    out = subprocess.run([os.path.join(build, "bench", "bench_planar"), "--benchmark_format=json",
                          "--benchmark_repetitions=3", "--benchmark_report_aggregates_only=true"],
                         check=True, capture_output=True, text=True).stdout
    ns = {}
    for b in json.loads(out)["benchmarks"]:
        if b.get("aggregate_name") != "median":
            continue
        name, J, m = b["run_name"].split("/")[:3]
        ns[(name, int(J), int(m))] = b["ns_per_sample"]  # the counter is in ns already
    peers = subprocess.run([sys.executable, os.path.join(HERE, "peers_pywt_planar.py"), "--json"],
                           check=True, capture_output=True, text=True).stdout
    for op, J, m, t in json.loads(peers):
        ns[("BM_" + op, J, m)] = t

    columns = {"forward": ("BM_dpwt2", "BM_gsl2d_forward", "BM_gsl2d_ns_forward", "BM_wavedec2"),
               "inverse": ("BM_idpwt2", "BM_gsl2d_inverse", "BM_gsl2d_ns_inverse", "BM_waverec2")}
    peer_names = ("GSL standard", "GSL non-standard", "PyWavelets")
    table = []
    for direction, names in columns.items():
        for m in (4, 8, 20):
            for J in range(8, 12):
                peers = {p: ns.get((name, J, m)) for p, name in zip(peer_names, names[1:])}
                table.append(((direction, 1 << J, m), ns.get((names[0], J, m)), peers))
    print_table(["", "n", "m"], peer_names, table)

if __name__ == "__main__":
    main()
