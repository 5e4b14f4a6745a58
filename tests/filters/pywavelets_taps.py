#!/usr/bin/python3
"""The filter bank's taps beside PyWavelets' filters of the same names.

  pywavelets_taps.py <folder of orthonormal_filters.txt and biorthogonal_filters.txt>

Each alias names the PyWavelets filter (its rec_lo for the orthonormal ones; dec_lo and rec_lo
without their padding zeros for the pairs, biorA.B and rbioA.B alike). PyWavelets' own Symlets
are orthonormal only to 1e-13 .. 1e-11 and its non-spline pairs carry errors up to 6e-13, so
those are compared only closely enough to show the same roots were chosen; its Daubechies
filters and Coiflets are the nearest doubles (or one ulp from them), and its discrete Meyer
table is ours.
"""

import os
import sys

import pywt

TOLERANCE = {
    "haar": 2e-16, "db": 2e-16, "coif": 5e-16, "sym": 1e-10, "dmey": 0.0,
    "bior2": 2e-16,  # the spline pairs, rational multiples of sqrt(2)
    "bior": 1e-11,   # the others
}


def read(path):
    taps, aliases = {}, {}
    with open(path) as lines:
        for line in lines:
            words = line.split()
            if not words or words[0].startswith("#"):
                continue
            if len(words) == 3 and words[1] == "=":
                aliases[words[0]] = words[2]
            elif words[1] in ("h", "f"):
                taps.setdefault(words[0], {})[words[1]] = [float(v) for v in words[2:]]
            else:
                taps[words[0]] = [float(v) for v in words[1:]]
    return taps, aliases


def unpadded(values):
    nonzero = [i for i, v in enumerate(values) if v != 0]
    return list(values[nonzero[0]:nonzero[-1] + 1])


def difference(ours, theirs):
    if len(ours) != len(theirs):
        return float("inf")
    return max(abs(a - b) for a, b in zip(ours, theirs))


def main(folder):
    failures = []
    ortho, aliases = read(os.path.join(folder, "orthonormal_filters.txt"))
    pairs, _ = read(os.path.join(folder, "biorthogonal_filters.txt"))
    checks = []
    for alias, name in aliases.items():
        family = alias.rstrip("0123456789")
        checks.append((name + " (" + alias + ")", family, ortho[name], pywt.Wavelet(alias).rec_lo))
    for name, pair in pairs.items():
        family = "bior2" if name[4:].startswith("2.") else "bior"
        wavelet = pywt.Wavelet(name)
        checks.append((name + " h", family, pair["h"], unpadded(wavelet.dec_lo)))
        checks.append((name + " f", family, pair["f"], unpadded(wavelet.rec_lo)))
    if len(checks) != len(aliases) + 2 * len(pairs) or not aliases or not pairs:
        failures.append("nothing read from " + folder)
    # Every discrete wavelet PyWavelets names is in the bank, but for the pairs of even length,
    # which the symmetric transforms do not take.
    left_out = {kind + "%d.%d" % (a, b) for kind in ("bior", "rbio")
                for a, bs in ((1, (1, 3, 5)), (3, (1, 3, 5, 7, 9))) for b in bs}
    for name in pywt.wavelist(kind="discrete"):
        if name not in aliases and name not in pairs and name not in left_out and name != "haar":
            failures.append("PyWavelets' %s is not in the bank" % name)
    for label, family, ours, theirs in checks:
        d = difference(ours, theirs)
        print("%-24s %.1e" % (label, d))
        if not d <= TOLERANCE[family]:
            failures.append("%s differs from PyWavelets by %.2e > %.0e"
                            % (label, d, TOLERANCE[family]))
    for f in failures:
        print("FAIL:", f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
