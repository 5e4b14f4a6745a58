"""Seconds per call of a PyWavelets table at full depth, timed inside Python.

usage: pywt_tables.py swt|iswt|wp|wp_reconstruct N M

The filter is Daubechies' of M taps (db<M/2>), mode 'periodization', depth log2(N). Prints the
median of several calls (at least three, and at least half a second in all, unless one call
already takes longer than that).
"""
import statistics
import sys
import time

import numpy as np
import pywt


def main():
    kind, n, m = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
    wavelet = pywt.Wavelet("db%d" % (m // 2))
    assert wavelet.dec_len == m
    depth = n.bit_length() - 1
    x = np.random.default_rng(12345).uniform(-1.0, 1.0, n)

    def decompose():
        wp = pywt.WaveletPacket(x, wavelet, mode="periodization", maxlevel=depth)
        wp.get_level(depth, order="natural", decompose=True)
        return wp

    if kind == "swt":
        call = lambda: pywt.swt(x, wavelet, level=depth, trim_approx=True)
    elif kind == "iswt":
        # Coefficients of the right shape: pywt.swt itself costs n^2 m at full depth.
        rng = np.random.default_rng(54321)
        coefficients = [rng.uniform(-1.0, 1.0, n) for _ in range(depth + 1)]
        call = lambda: pywt.iswt(coefficients, wavelet)
    elif kind == "wp":
        call = decompose
    elif kind == "wp_reconstruct":
        tree = decompose()
        call = lambda: tree.reconstruct(update=False)
    else:
        sys.exit("unknown table " + kind)

    times = []
    while len(times) < 3 or (sum(times) < 0.5 and len(times) < 1000):
        start = time.perf_counter()
        call()
        times.append(time.perf_counter() - start)
        if len(times) == 1 and times[0] > 0.5:
            break
    print("%.9e" % statistics.median(times))


if __name__ == "__main__":
    main()
