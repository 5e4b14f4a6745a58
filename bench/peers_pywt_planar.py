"""PyWavelets' periodized two-dimensional transform, timed inside Python: ns per sample (pixel).

Usage: /usr/bin/python3 bench/peers_pywt_planar.py [--json]
Prints one line per (operation, J, m) for wavedec2 and waverec2 of an n x n image, n = 2^J,
with mode 'periodization' at full depth, m taps = Daubechies db(m/2).
"""
import json
import sys
import warnings

import numpy as np
import pywt

from peers_pywt import TAPS, time_per_sample

SIZES = range(8, 12)


def main():
    # Full depth with long filters draws PyWavelets' boundary-effect warning; the transform is
    # still the periodized one of every level.
    warnings.simplefilter("ignore")
    rows = []
    for m in TAPS:
        w = pywt.Wavelet("db%d" % (m // 2))
        for J in SIZES:
            n = 1 << J
            i = np.arange(n * n) % 4099
            x = (np.sin(0.001 * i * i) + 0.1 * (np.arange(n * n) % 7)).reshape(n, n)
            coeffs = pywt.wavedec2(x, w, mode="periodization", level=J)
            rows.append(("wavedec2", J, m, time_per_sample(
                lambda: pywt.wavedec2(x, w, mode="periodization", level=J), n * n)))
            rows.append(("waverec2", J, m, time_per_sample(
                lambda: pywt.waverec2(coeffs, w, mode="periodization"), n * n)))
    if "--json" in sys.argv:
        print(json.dumps(rows))
    else:
        for op, J, m, ns in rows:
            print("%-8s J=%2d m=%2d %8.2f ns/sample" % (op, J, m, ns))


if __name__ == "__main__":
    main()
