#!/usr/bin/python3
"""SciPy's DCT/DST (types 2, 3, 4, norm 'ortho') in double against its own long-double
transforms: the rms error relative to the reference in units of 2^-52, n = 2^4 .. 2^22, and the
rms error of the round trips, as build/bench/accuracy_trig prints ours and FFTW's. Run with
Debian's /usr/bin/python3."""
import numpy as np
import scipy.fft as fft

CASES = [("DCT-II", fft.dct, 2), ("DCT-III", fft.dct, 3), ("DST-II", fft.dst, 2),
         ("DST-III", fft.dst, 3), ("DCT-IV", fft.dct, 4)]
TRIPS = [("DCT-III(DCT-II(x))", fft.dct, 2, 3), ("DST-III(DST-II(x))", fft.dst, 2, 3),
         ("DCT-IV(DCT-IV(x))", fft.dct, 4, 4)]
ULP = 2.0 ** -52


def signal(m):
    return np.random.default_rng(2024 + m).uniform(-1, 1, 1 << m)


def main():
    print("| transform | n | SciPy rms |")
    print("|---|---|---|")
    for name, transform, kind in CASES:
        for m in range(4, 23):
            x = signal(m)
            ref = transform(x.astype(np.longdouble), type=kind, norm="ortho")
            err = transform(x, type=kind, norm="ortho").astype(np.longdouble) - ref
            rms = float(np.sqrt(np.sum(err * err) / np.sum(ref * ref)))
            print(f"| {name} | 2^{m} | {rms / ULP:.2f} |")
    print()
    print("| round trip, rms | n | SciPy |")
    print("|---|---|---|")
    for m in range(4, 23):
        x = signal(m)
        for name, transform, forward, inverse in TRIPS:
            back = transform(transform(x, type=forward, norm="ortho"), type=inverse, norm="ortho")
            rms = float(np.sqrt(np.sum((back - x) ** 2) / np.sum(x * x)))
            print(f"| {name} | 2^{m} | {rms / ULP:.2f} |")


if __name__ == "__main__":
    main()
