"""PyWavelets' two-dimensional transform with bior4.4 (the 9/7 pair), mode 'periodization', full
depth, beside the same calls of our Python module, timed inside one Python process: ns per pixel.

Usage: /usr/bin/python3 bench/peers_pywt_planar_symmetric.py [--json]
Rows (operation, J): wavedec2 and waverec2 of an n x n image, n = 2^J, J = 9 .. 12, and
planar_symmetric_decompose / planar_symmetric_reconstruct of the same image through the module
(a whole call: argument conversion and the result array included; the analysis both of the
C-ordered image PyWavelets gets, which the module first copies to column-major order, and of its
column-major copy), each the minimum over several timed runs. The module is found on PYTHONPATH
(build/python).
"""
import json
import sys
import warnings

import numpy as np
import pywt

import multiscale
from peers_pywt import time_per_sample

SIZES = range(9, 13)


def main():
    # Full depth draws PyWavelets' boundary-effect warning; the transform is still the periodized
    # one of every level.
    warnings.simplefilter("ignore")
    h, f = multiscale.biorthogonal_filter("bior4.4")
    rows = []
    for J in SIZES:
        n = 1 << J
        i = np.arange(n * n) % 4099
        x = (np.sin(0.001 * i * i) + 0.1 * (np.arange(n * n) % 7)).reshape(n, n)
        coeffs = pywt.wavedec2(x, "bior4.4", mode="periodization", level=J)
        x_f = np.asfortranarray(x)
        wc = multiscale.planar_symmetric_decompose(x, 0, h, f)
        calls = [
            ("wavedec2", lambda: pywt.wavedec2(x, "bior4.4", mode="periodization", level=J)),
            ("waverec2", lambda: pywt.waverec2(coeffs, "bior4.4", mode="periodization")),
            ("module_decompose", lambda: multiscale.planar_symmetric_decompose(x, 0, h, f)),
            ("module_decompose_f", lambda: multiscale.planar_symmetric_decompose(x_f, 0, h, f)),
            ("module_reconstruct", lambda: multiscale.planar_symmetric_reconstruct(wc, 0, h, f)),
        ]
        for op, call in calls:
            rows.append((op, J, time_per_sample(call, n * n)))
    if "--json" in sys.argv:
        print(json.dumps(rows))
    else:
        for op, J, ns in rows:
            print("%-18s J=%2d %8.2f ns/pixel" % (op, J, ns))


if __name__ == "__main__":
    main()
