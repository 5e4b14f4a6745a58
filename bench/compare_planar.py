"""One run of the planar benchmark beside its peers, printed as one table of ns per sample and
ratios (the faster peer's time over ours).

Usage: /usr/bin/python3 bench/compare_planar.py [build directory, default build]
Runs build/bench/bench_planar (our dpwt2/idpwt2 and GSL's 2-D transforms, standard and
non-standard form) and then bench/peers_pywt_planar.py (PyWavelets wavedec2/waverec2).
"""
import json
import os
import subprocess
import sys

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
    print("ns per sample; ratio = faster peer / ours (GSL standard, GSL non-standard, PyWavelets)")
    print("%-8s %5s %3s %8s %8s %8s %8s %7s %7s" %
          ("", "n", "m", "ours", "gsl", "gsl-ns", "pywt", "ratio", "std/pywt"))
    for direction, names in columns.items():
        for m in (4, 8, 20):
            for J in range(8, 12):
                t = [ns.get((name, J, m), float("nan")) for name in names]
                ratio = min(t[1:]) / t[0]
                ratio_std = min(t[1], t[3]) / t[0]
                print("%-8s %5d %3d %8.2f %8.2f %8.2f %8.2f %7.1f %7.1f" %
                      (direction, 1 << J, m, t[0], t[1], t[2], t[3], ratio, ratio_std))


if __name__ == "__main__":
    main()
