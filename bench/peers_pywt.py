"""PyWavelets' periodized multilevel transform, timed inside Python: ns per sample.

Usage: /usr/bin/python3 bench/peers_pywt.py [--json]
Prints one line per (operation, J, m) for wavedec and waverec with mode 'periodization' at full
depth, m taps = Daubechies db(m/2).
"""
import json
import sys
import timeit
import warnings

import numpy as np
import pywt

SIZES = range(10, 21, 2)
TAPS = (4, 8, 20)


def time_per_sample(fn, n):
    number = max(1, int(2e6 // n))
    best = min(timeit.repeat(fn, number=number, repeat=5))
    return best / number / n * 1e9


def main():
    # Full depth leaves one coarse value; PyWavelets warns that every level feels the boundary.
    warnings.simplefilter("ignore", UserWarning)
    rows = []
    for m in TAPS:
        w = pywt.Wavelet("db%d" % (m // 2))
        for J in SIZES:
            n = 1 << J
            i = np.arange(n)
            x = np.sin(0.001 * i * i) + 0.1 * (i % 7)
            level = J  # full depth, down to one coarse value
            coeffs = pywt.wavedec(x, w, mode="periodization", level=level)
            rows.append(("wavedec", J, m, time_per_sample(
                lambda: pywt.wavedec(x, w, mode="periodization", level=level), n)))
            rows.append(("waverec", J, m, time_per_sample(
                lambda: pywt.waverec(coeffs, w, mode="periodization"), n)))
    if "--json" in sys.argv:
        print(json.dumps(rows))
    else:
        for op, J, m, ns in rows:
            print("%-8s J=%2d m=%2d %8.2f ns/sample" % (op, J, m, ns))


if __name__ == "__main__":
    main()
