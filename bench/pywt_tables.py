"""Seconds per call of PyWavelets building the table drivers' tables by its fastest route, timed
inside Python: one pywt.dwt (or pywt.idwt) per level over all the level's blocks at once, as a
2-D array of blocks along axis -1, mode 'periodization'.

usage: pywt_tables.py tiwt|tiwtsynthesis|wpd|wpsynthesis N M D

The filter is Daubechies' of M taps (db<M/2>), the depth D. The work per level matches ours:
  tiwt           every block beside its copy shifted by one sample, both split;
  tiwtsynthesis  both halves merged, the shifted one shifted back, the two averaged;
  wpd            every block split into its two children;
  wpsynthesis    every pair of children merged and the level's own column added in.
Prints the minimum of several calls (at least five, and at least half a second in all, unless
one call already takes longer than that): the machine may be shared.
"""
import sys
import time

import numpy as np
import pywt


def main():
    kind, n, m, depth = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), int(sys.argv[4])
    wavelet = pywt.Wavelet("db%d" % (m // 2))
    assert wavelet.dec_len == m
    rng = np.random.default_rng(12345)
    x = rng.uniform(-1.0, 1.0, n)
    mode = "periodization"

    def tiwt():
        table = np.empty((depth + 1, n))
        blocks = x.reshape(1, n)
        for d in range(depth):
            both = np.concatenate((blocks, np.roll(blocks, -1, axis=-1)))
            blocks, detail = pywt.dwt(both, wavelet, mode=mode, axis=-1)
            table[d + 1] = detail.reshape(-1)
        table[0] = blocks.reshape(-1)
        return table

    table = rng.uniform(-1.0, 1.0, (depth + 1, n))

    def tiwtsynthesis():
        coarse = table[0].reshape(1 << depth, n >> depth)
        for d in range(depth, 0, -1):
            detail = table[d].reshape(1 << d, n >> d)
            merged = pywt.idwt(coarse, detail, wavelet, mode=mode, axis=-1)
            half = merged.shape[0] // 2
            coarse = 0.5 * (merged[:half] + np.roll(merged[half:], 1, axis=-1))
        return coarse

    def wpd():
        out = np.empty((depth + 1, n))
        out[0] = x
        blocks = x.reshape(1, n)
        for d in range(depth):
            low, high = pywt.dwt(blocks, wavelet, mode=mode, axis=-1)
            blocks = out[d + 1].reshape(2 * low.shape[0], -1)  # children side by side
            blocks[0::2] = low
            blocks[1::2] = high
        return out

    def wpsynthesis():
        acc = table[depth].reshape(1 << depth, n >> depth)
        for d in range(depth - 1, -1, -1):
            pairs = acc.reshape(1 << d, 2, -1)
            acc = pywt.idwt(pairs[:, 0], pairs[:, 1], wavelet, mode=mode, axis=-1)
            acc += table[d].reshape(1 << d, -1)
        return acc.reshape(-1)

    calls = {"tiwt": tiwt, "tiwtsynthesis": tiwtsynthesis, "wpd": wpd, "wpsynthesis": wpsynthesis}
    if kind not in calls:
        sys.exit("unknown table " + kind)
    call = calls[kind]
    times = []
    while len(times) < 5 or (sum(times) < 0.5 and len(times) < 1000):
        start = time.perf_counter()
        call()
        times.append(time.perf_counter() - start)
        if len(times) == 1 and times[0] > 0.5:
            break
    print("%.9e" % min(times))


if __name__ == "__main__":
    main()
