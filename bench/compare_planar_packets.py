"""The two-dimensional wavelet packet table and its synthesis beside PyWavelets' WaveletPacket2D
in one run, one core, as a Python user pays them: every time is a whole Python call (a row-major
image converted, the result array made), the best of several repeats.

Usage: PYTHONPATH=build/python /usr/bin/python3 bench/compare_planar_packets.py [--quick]
Sets MULTISCALE_THREADS=1 before importing the module. Images n x n, n = 512 .. 2048 (and 4096
unless --quick), depths 3 and 5, Haar and daub8 (PyWavelets' db4), mode 'periodization'.
  decompose:   planar_packet_decompose(x, D, h), every plane 0 .. D, beside
               WaveletPacket2D(x, w, mode='periodization', maxlevel=D).get_level(D), which makes
               every node of levels 1 .. D.
  reconstruct: planar_packet_reconstruct of the table holding the level-D basis (all other planes
               zero) beside a WaveletPacket2D given the 4^D nodes of level D and reconstruct().
Prints one table in ms per call; ratio = PyWavelets' time / ours.
"""
import os
import sys
import timeit

os.environ["MULTISCALE_THREADS"] = "1"

import numpy as np  # noqa: E402
import pywt  # noqa: E402

import multiscale  # noqa: E402

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from ratio_table import print_table  # noqa: E402


def per_call(fn, repeat):
    """Seconds per call: the best of `repeat` single calls (after one to warm up)."""
    fn()
    return min(timeit.repeat(fn, number=1, repeat=repeat))


def image(n):
    r, c = np.mgrid[0:n, 0:n] / n
    return np.sin(40 * r * r) + np.cos(25 * r * c) + (r > c)


def main():
    quick = "--quick" in sys.argv[1:]
    sides = (512, 1024, 2048) if quick else (512, 1024, 2048, 4096)
    rows = []
    for ours_name, theirs_name in (("haar", "haar"), ("daub8", "db4")):
        h = multiscale.orthonormal_filter(ours_name)
        w = pywt.Wavelet(theirs_name)
        for n in sides:
            x = image(n)  # row-major, as NumPy makes it
            repeat = 5 if n <= 2048 else 3
            for D in (3, 5):
                ours = per_call(lambda: multiscale.planar_packet_decompose(x, D, h), repeat)

                def peer():
                    pywt.WaveletPacket2D(x, w, mode="periodization", maxlevel=D).get_level(D)

                theirs = per_call(peer, repeat)
                rows.append((("decompose", ours_name, n, D), 1e3 * ours, {"PyWavelets": 1e3 * theirs}))

                table = multiscale.planar_packet_decompose(x, D, h)
                basis = np.zeros_like(table)
                basis[:, D * n:] = table[:, D * n:]
                nodes = pywt.WaveletPacket2D(x, w, mode="periodization", maxlevel=D).get_level(D)
                ours = per_call(lambda: multiscale.planar_packet_reconstruct(basis, h), repeat)

                def peer_synthesis():
                    wp = pywt.WaveletPacket2D(None, w, mode="periodization", maxlevel=D)
                    for node in nodes:
                        wp[node.path] = node.data
                    wp.reconstruct(update=False)

                theirs = per_call(peer_synthesis, repeat)
                rows.append((("reconstruct", ours_name, n, D), 1e3 * ours,
                             {"PyWavelets": 1e3 * theirs}))
    print_table(["", "filter", "n", "D"], ["PyWavelets"], rows, unit="ms per call")


if __name__ == "__main__":
    main()
