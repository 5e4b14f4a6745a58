"""The Python module beside PyWavelets and SciPy in one run, as a user pays it: every time is a
whole Python call (argument conversion and result array included), the best of five repeats.

Usage: PYTHONPATH=build/python /usr/bin/python3 bench/compare_python.py [--threads]
Prints one table (ns per sample; the n = 16 row in ns per call); ratio = peer time / ours.
--threads: calls per second from one Python thread and from four instead.
Filters: daub8 (PyWavelets' db4); mode 'periodization'; full depth unless the row says.
"""
import os
import sys
import threading
import time
import timeit
import warnings

import numpy as np
import pywt
import scipy.fft

import multiscale

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from ratio_table import print_table  # noqa: E402


def per_call(fn):
    """Seconds per call: the best of five repeats of about 0.05 s each."""
    number = 1
    while timeit.timeit(fn, number=number) < 0.01:
        number *= 4
    return min(timeit.repeat(fn, number=number, repeat=5)) / number


def signal(n):
    i = np.arange(n)
    return np.sin(0.001 * i * i) + 0.1 * (i % 7)


def main():
    warnings.simplefilter("ignore", UserWarning)  # PyWavelets on levels past its bound
    h = multiscale.orthonormal_filter("daub8")
    w = pywt.Wavelet("db4")
    rows = []

    def row(name, size, n, ours, peers, per="sample"):
        scale = 1e9 / (n if per == "sample" else 1)
        rows.append(((name, size), per_call(ours) * scale,
                     {peer: per_call(fn) * scale for peer, fn in peers.items()}))

    for J in (14, 16, 18, 20):
        x = signal(1 << J)
        wc = multiscale.ortho_decompose(x, 0, h)
        coeffs = pywt.wavedec(x, w, mode="periodization", level=J)
        row("ortho_decompose / wavedec", "2^%d" % J, 1 << J, lambda: multiscale.ortho_decompose(x, 0, h),
            {"PyWavelets": lambda: pywt.wavedec(x, w, mode="periodization", level=J)})
        row("ortho_reconstruct / waverec", "2^%d" % J, 1 << J, lambda: multiscale.ortho_reconstruct(wc, 0, h),
            {"PyWavelets": lambda: pywt.waverec(coeffs, w, mode="periodization")})
    x16 = signal(16)
    haar = multiscale.orthonormal_filter("haar")
    row("call overhead: ortho_decompose / wavedec, haar", "16 (ns/call)", 16,
        lambda: multiscale.ortho_decompose(x16, 0, haar),
        {"PyWavelets": lambda: pywt.wavedec(x16, "haar", mode="periodization", level=4)}, per="call")
    for J in (10, 12, 14):
        x = signal(1 << J)
        row("stationary_decompose / swt", "2^%d" % J, 1 << J, lambda: multiscale.stationary_decompose(x, 0, h),
            {"PyWavelets": lambda: pywt.swt(x, w, level=J)})
        row("packet_decompose / WaveletPacket", "2^%d" % J, 1 << J, lambda: multiscale.packet_decompose(x, J, h),
            {"PyWavelets": lambda: pywt.WaveletPacket(x, w, mode="periodization", maxlevel=J).get_level(J)})
    for n in (256, 1024):
        image = np.outer(signal(n), signal(n)[::-1])
        row("planar_decompose / wavedec2", "%d^2" % n, n * n, lambda: multiscale.planar_decompose(image, 0, h),
            {"PyWavelets": lambda: pywt.wavedec2(image, w, mode="periodization", level=int(np.log2(n)))})
    for J in (10, 12, 14, 16, 18, 20):
        x = signal(1 << J)
        row("cosine_type2 / dct type 2", "2^%d" % J, 1 << J, lambda: multiscale.cosine_type2(x),
            {"SciPy": lambda: scipy.fft.dct(x, 2, norm="ortho")})
        row("cosine_type3 / dct type 3", "2^%d" % J, 1 << J, lambda: multiscale.cosine_type3(x),
            {"SciPy": lambda: scipy.fft.dct(x, 3, norm="ortho")})
    for J in range(8, 23, 2):
        x = signal(1 << J)
        row("cosine_type4 / dct type 4", "2^%d" % J, 1 << J, lambda: multiscale.cosine_type4(x),
            {"SciPy": lambda: scipy.fft.dct(x, 4, norm="ortho")})
    print_table(["transform / peer", "n"], ["PyWavelets", "SciPy"], rows,
                title="Python calls, ns per sample (the n = 16 row: ns per call); "
                      "ratio = peer time / ours (above 1: ours is faster)")


def thread_scaling(threads=4, calls=64, n=1 << 16):
    """Calls per second of ortho_decompose from one Python thread and from several: the module
    releases the GIL while a driver runs, so threads on free cores add up."""
    h = multiscale.orthonormal_filter("daub8")
    x = signal(n)

    def work(count):
        for _ in range(count):
            multiscale.ortho_decompose(x, 0, h)

    def rate(count_threads):
        pool = [threading.Thread(target=work, args=(calls // count_threads,)) for _ in range(count_threads)]
        start = time.perf_counter()
        for t in pool:
            t.start()
        for t in pool:
            t.join()
        return calls / (time.perf_counter() - start)

    work(4)
    one, many = max(rate(1) for _ in range(3)), max(rate(threads) for _ in range(3))
    print("ortho_decompose of 2^%d samples: %.0f calls/s from one thread, %.0f from %d threads (%.1fx)"
          % (n.bit_length() - 1, one, many, threads, many / one))


if __name__ == "__main__":
    if sys.argv[1:] == ["--threads"]:
        thread_scaling()
    else:
        main()
