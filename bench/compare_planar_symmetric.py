"""One run of the planar symmetric benchmark beside PyWavelets, on one core, printed as one table
of ns per pixel and ratios (PyWavelets' time over ours).

Usage: taskset -c <core> /usr/bin/python3 bench/compare_planar_symmetric.py [build directory]
Runs build/bench/bench_symmetric's planar rows (our dpwt2/idpwt2 with the 9/7 pair, full depth,
n x n for n = 512 .. 4096, MULTISCALE_THREADS=1, the best of three repetitions) and then
bench/peers_pywt_planar_symmetric.py (PyWavelets' wavedec2/waverec2 with bior4.4, mode
'periodization', and the same transforms through our Python module, on one thread too).
"""
import json
import os
import subprocess
import sys

from ratio_table import print_table

HERE = os.path.dirname(os.path.abspath(__file__))


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "..", "build")
    env = dict(os.environ, MULTISCALE_THREADS="1",
               PYTHONPATH=os.path.join(build, "python") + os.pathsep + os.environ.get("PYTHONPATH", ""))
    out = subprocess.run([os.path.join(build, "bench", "bench_symmetric"),
                          "--benchmark_filter=planar", "--benchmark_format=json",
                          "--benchmark_repetitions=3"],
                         check=True, capture_output=True, text=True, env=env).stdout
    ns = {}
    for b in json.loads(out)["benchmarks"]:
        if b.get("run_type") != "iteration":
            continue
        name, J = b["run_name"].split("/")[:2]  # BM_planar_symmetric_dpwt2/<J>
        key = (name, int(J))
        ns[key] = min(ns.get(key, float("inf")), b["ns_per_sample"])
    peers = subprocess.run([sys.executable, os.path.join(HERE, "peers_pywt_planar_symmetric.py"),
                            "--json"], check=True, capture_output=True, text=True, env=env).stdout
    for op, J, t in json.loads(peers):
        ns[(op, J)] = t

    table = []
    forms = {"forward": [("driver", "BM_planar_symmetric_dpwt2"),
                         ("Python, C order", "module_decompose"),
                         ("Python, F order", "module_decompose_f")],
             "inverse": [("driver", "BM_planar_symmetric_idpwt2"),
                         ("Python", "module_reconstruct")]}
    for direction, peer in (("forward", "wavedec2"), ("inverse", "waverec2")):
        for J in range(9, 13):
            for form, ours in forms[direction]:
                table.append(((direction, form, "%d^2" % (1 << J)), ns.get((ours, J)),
                              {"PyWavelets": ns.get((peer, J))}))
    print_table(["", "ours as", "n"], ["PyWavelets"], table, unit="ns/pixel")


if __name__ == "__main__":
    main()
