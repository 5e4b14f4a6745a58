"""The DCT-II/III and DST-II/III of the Python module beside SciPy's (norm 'ortho') in one run,
as a user pays them: every time is a whole Python call, the best of five repeats, n = 2^8 .. 2^22.
SciPy runs on one thread; pin both to one core with MULTISCALE_THREADS=1 and taskset.

Usage: MULTISCALE_THREADS=1 PYTHONPATH=build/python taskset -c K /usr/bin/python3 \\
           bench/compare_trig_python.py
Prints one table, ns per sample; ratio = SciPy time / ours.
"""
import os
import sys

import numpy as np
import scipy.fft

import multiscale

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from compare_python import per_call  # noqa: E402
from ratio_table import print_table  # noqa: E402

# The module's sine transforms weight their first and last outputs (inputs for type III) apart
# from SciPy's orthonormal ones: the same transform up to two values, timed without the fix-up.
PAIRS = (("cosine_type2", lambda x: scipy.fft.dct(x, 2, norm="ortho")),
         ("cosine_type3", lambda x: scipy.fft.dct(x, 3, norm="ortho")),
         ("sine_type2", lambda x: scipy.fft.dst(x, 2, norm="ortho")),
         ("sine_type3", lambda x: scipy.fft.dst(x, 3, norm="ortho")))


def main():
    rows = []
    for name, peer in PAIRS:
        ours = getattr(multiscale, name)
        for J in range(8, 23):
            n = 1 << J
            x = np.random.default_rng(J).uniform(-1, 1, n)
            rows.append(((name, "2^%d" % J), per_call(lambda: ours(x)) * 1e9 / n,
                         {"SciPy": per_call(lambda: peer(x)) * 1e9 / n}))
    print_table(["function", "N"], ["SciPy"], rows)


if __name__ == "__main__":
    main()
