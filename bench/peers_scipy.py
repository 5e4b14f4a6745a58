"""SciPy's orthonormal DCT-II/III and DST-II/III for N = 2^8 .. 2^22: prints one JSON object,
{"scipy_dct2/10": ns per sample, ...}, the best of several timed runs of each."""
import json
import timeit

import numpy as np
import scipy.fft

rng = np.random.default_rng(12345)
out = {}
for m in range(8, 23):
    n = 1 << m
    x = rng.uniform(-0.5, 0.5, n)
    for name, f in (("scipy_dct2", lambda: scipy.fft.dct(x, 2, norm="ortho")),
                    ("scipy_dct3", lambda: scipy.fft.dct(x, 3, norm="ortho")),
                    ("scipy_dst2", lambda: scipy.fft.dst(x, 2, norm="ortho")),
                    ("scipy_dst3", lambda: scipy.fft.dst(x, 3, norm="ortho"))):
        number = max(1, (1 << 22) // n)
        best = min(timeit.repeat(f, number=number, repeat=5)) / number
        out[f"{name}/{m}"] = best * 1e9 / n
print(json.dumps(out))
