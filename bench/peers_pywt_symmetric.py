"""PyWavelets' symmetric biorthogonal pairs beside ours: bior2.2 (the 5/3 pair) and bior4.4 (the
9/7 pair), wavedec and waverec at full depth, mode 'periodization', n = 2^10 .. 2^20 in steps of 4.
Prints one JSON object, {"pywt_dpwt/<J>/<5 or 9>": ns per sample, "pywt_idpwt/...": ...}, each
the minimum of several timed runs (the machine may be shared)."""
import json
import timeit
import warnings

import numpy as np
import pywt

warnings.simplefilter("ignore")  # full depth: PyWavelets warns that the coarsest levels wrap
rng = np.random.default_rng(12345)
out = {}
for J in range(10, 21, 2):
    n = 1 << J
    x = rng.uniform(-1.0, 1.0, n)
    for taps, name in ((5, "bior2.2"), (9, "bior4.4")):
        coefficients = pywt.wavedec(x, name, mode="periodization", level=J)
        for kind, f in (("pywt_dpwt", lambda: pywt.wavedec(x, name, mode="periodization", level=J)),
                        ("pywt_idpwt", lambda: pywt.waverec(coefficients, name, mode="periodization"))):
            number = max(1, (1 << 20) // n)
            best = min(timeit.repeat(f, number=number, repeat=5)) / number
            out["%s/%d/%d" % (kind, J, taps)] = best * 1e9 / n
print(json.dumps(out))
