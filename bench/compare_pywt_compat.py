"""multiscale.pywt_compat beside PyWavelets, the same script lines run by both modules: every time
is a whole call as a PyWavelets user pays it (wavelet by name, the list of arrays made), the best
of five repeats, both libraries timed in the same process.

Usage: PYTHONPATH=build/python /usr/bin/python3 bench/compare_pywt_compat.py [--core K] [--quick]
Runs two passes, each a child process timing both libraries: one pinned to core K (default 9),
where our transforms run on one thread, and one on every core the process may use (PyWavelets is
single-threaded in both). Prints one table: ns per sample of each, and PyWavelets' time / ours
(above 1: ours is faster) for each pass.
Calls: db4, mode='periodization'; wavedec/wavedec2 at PyWavelets' default level
(dwt_max_level), swt at level 5 (default trim_approx=False, and trim_approx=True) and at its
default level log2(n) (to 2^14), iswt of swt's level-5 result (to 2^16); n = 2^10 .. 2^20 and
256^2 .. 4096^2; a batch of 64 signals of 2^14 along the last axis.
"""
import json
import os
import subprocess
import sys
import warnings

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from ratio_table import print_table  # noqa: E402


def cases(quick):
    import numpy as np

    rng = np.random.default_rng(0)
    exponents = (10, 14, 20) if quick else (10, 12, 14, 16, 18, 20)
    sides = (256, 1024) if quick else (256, 512, 1024, 2048, 4096)
    for J in exponents:
        x = rng.standard_normal(1 << J)
        yield ("wavedec", "2^%d" % J, 1 << J,
               lambda lib, x=x: lib.wavedec(x, "db4", mode="periodization"), None)
        yield ("waverec", "2^%d" % J, 1 << J,
               lambda lib, c: lib.waverec(c, "db4", mode="periodization"),
               lambda lib, x=x: lib.wavedec(x, "db4", mode="periodization"))
        yield ("swt level 5", "2^%d" % J, 1 << J, lambda lib, x=x: lib.swt(x, "db4", level=5), None)
        yield ("swt level 5, trim_approx", "2^%d" % J, 1 << J,
               lambda lib, x=x: lib.swt(x, "db4", level=5, trim_approx=True), None)
        if J <= 14:  # PyWavelets' swt to its default level, log2(n), grows as n log n
            yield ("swt, default level log2(n)", "2^%d" % J, 1 << J,
                   lambda lib, x=x: lib.swt(x, "db4"), None)
        if J <= 16:  # PyWavelets' iswt loops in Python over each level's shifts
            yield ("iswt level 5", "2^%d" % J, 1 << J, lambda lib, c: lib.iswt(c, "db4"),
                   lambda lib, x=x: lib.swt(x, "db4", level=5))
    for n in sides:
        image = rng.standard_normal((n, n))
        yield ("wavedec2", "%d^2" % n, n * n,
               lambda lib, x=image: lib.wavedec2(x, "db4", mode="periodization"), None)
        yield ("waverec2", "%d^2" % n, n * n,
               lambda lib, c: lib.waverec2(c, "db4", mode="periodization"),
               lambda lib, x=image: lib.wavedec2(x, "db4", mode="periodization"))
    x = rng.standard_normal((64, 1 << 14))
    yield ("wavedec, 64 signals (64, 2^14)", "2^20", 1 << 20,
           lambda lib, x=x: lib.wavedec(x, "db4", mode="periodization", level=5), None)


def one_pass(quick):
    """Times both libraries; prints one JSON row per case: name, size, ns/sample each."""
    import pywt
    import multiscale.pywt_compat as compat
    from compare_python import per_call  # the best of five repeats

    warnings.simplefilter("ignore", UserWarning)
    for name, size, n, call, setup in cases(quick):
        times = {}
        for label, lib in (("ours", compat), ("PyWavelets", pywt)):
            if setup is None:
                fn = lambda: call(lib)  # noqa: E731
            else:
                prepared = setup(lib)
                fn = lambda: call(lib, prepared)  # noqa: E731
            times[label] = per_call(fn) * 1e9 / n
        print(json.dumps([name, size, times["ours"], times["PyWavelets"]]), flush=True)


def main():
    args = sys.argv[1:]
    quick = "--quick" in args
    if "--pass" in args:
        one_pass(quick)
        return
    core = args[args.index("--core") + 1] if "--core" in args else "9"
    here = os.path.abspath(__file__)
    base = [sys.executable, here, "--pass"] + (["--quick"] if quick else [])
    one = subprocess.run(["taskset", "-c", core] + base, capture_output=True, text=True,
                         check=True).stdout
    every = subprocess.run(base, capture_output=True, text=True, check=True).stdout
    rows_one = [json.loads(line) for line in one.splitlines()]
    rows_all = [json.loads(line) for line in every.splitlines()]
    rows = []
    for (name, size, ours1, peer1), (_, _, ours_all, peer_all) in zip(rows_one, rows_all):
        rows.append(((name, size), ours1, {"PyWavelets": peer1, "ours, all cores": ours_all,
                                           "PyWavelets, all-cores run": peer_all}))
    print_table(["call", "n"], ["PyWavelets", "ours, all cores", "PyWavelets, all-cores run"],
                rows, title="ns per sample; ours: one core (taskset -c %s) and all %d cores; "
                "ratio = time / ours on one core" % (core, os.cpu_count()))
    print()
    print("| call | n | ours, 1 core | PyWavelets | PyWavelets / ours, 1 core | ours, all cores "
          "| PyWavelets / ours, all cores |")
    print("|---|---|---|---|---|---|---|")
    for (name, size, ours1, peer1), (_, _, ours_all, peer_all) in zip(rows_one, rows_all):
        print("| %s | %s | %.2f | %.2f | %.1f | %.2f | %.1f |"
              % (name, size, ours1, peer1, peer1 / ours1, ours_all, peer_all / ours_all))


if __name__ == "__main__":
    main()
