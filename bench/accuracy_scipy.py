#!/usr/bin/python3
"""SciPy's DCT/DST (types 2, 3, 4, norm 'ortho') in double against its own long-double
transforms: max and rms error relative to the reference, as build/bench/accuracy_trig prints ours
and FFTW's. Run with Debian's /usr/bin/python3."""
import numpy as np
import scipy.fft as fft

CASES = [("DCT-II", fft.dct, 2), ("DCT-III", fft.dct, 3), ("DST-II", fft.dst, 2),
         ("DST-III", fft.dst, 3), ("DCT-IV", fft.dct, 4)]


def main():
    print("| transform | n | SciPy max | SciPy rms |")
    print("|---|---|---|---|")
    for name, transform, kind in CASES:
        for m in range(10, 21, 2):
            x = np.random.default_rng(2024 + m).uniform(-1, 1, 1 << m)
            ref = transform(x.astype(np.longdouble), type=kind, norm="ortho")
            err = transform(x, type=kind, norm="ortho").astype(np.longdouble) - ref
            worst = float(np.max(np.abs(err)) / np.max(np.abs(ref)))
            rms = float(np.sqrt(np.sum(err * err) / np.sum(ref * ref)))
            print(f"| {name} | 2^{m} | {worst:.1e} | {rms:.1e} |")


if __name__ == "__main__":
    main()
