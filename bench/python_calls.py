"""The calls the installed Python module is measured by against another build of it, the Python
twins of bench/octave/package_calls.m: ortho_reconstruct of 2^18 samples with daub8 and daub20,
ortho_decompose with daub20, planar_reconstruct of a 1024 x 1024 image and packet_decompose to
depth 6 with daub8; the planar packet table of a 1024 x 1024 image to depth 5 and its synthesis,
the planar translation-invariant table of a 512 x 512 image to depth 3 and its synthesis (daub8). Imports multiscale from DIR alone, prints one line per call: its name and
milliseconds per call, the best of `rounds` repetitions; with an output file, saves the results
there (numpy's .npz) so that two builds' bits can be compared.

    /usr/bin/python3 bench/python_calls.py DIR [rounds [results]]
"""

import sys
import timeit


def best_ms(fn, rounds):
    number = 1
    while timeit.timeit(fn, number=number) < 0.02:
        number *= 2
    return 1e3 * min(timeit.repeat(fn, number=number, repeat=rounds)) / number


def main():
    sys.path.insert(0, sys.argv[1])
    rounds = int(sys.argv[2]) if len(sys.argv) > 2 else 20
    import numpy as np
    import multiscale

    rng = np.random.default_rng(1)
    x = rng.random(2 ** 18)
    image = rng.random((1024, 1024))
    w8 = multiscale.ortho_decompose(x, 0, "daub8")
    w20 = multiscale.ortho_decompose(x, 0, "daub20")
    wi = multiscale.planar_decompose(image, 0, "daub8")
    small = rng.random((512, 512))
    wp = multiscale.planar_packet_decompose(image, 5, "daub8")
    ws = multiscale.planar_stationary_decompose(small, 6, "daub8")
    calls = [
        ("ortho_reconstruct 2^18 daub8", lambda: multiscale.ortho_reconstruct(w8, 0, "daub8")),
        ("ortho_reconstruct 2^18 daub20", lambda: multiscale.ortho_reconstruct(w20, 0, "daub20")),
        ("ortho_decompose 2^18 daub20", lambda: multiscale.ortho_decompose(x, 0, "daub20")),
        ("planar_reconstruct 1024^2 daub8", lambda: multiscale.planar_reconstruct(wi, 0, "daub8")),
        ("packet_decompose 2^18 D=6 daub8", lambda: multiscale.packet_decompose(x, 6, "daub8")),
        ("planar_packet_decompose 1024^2 D=5 daub8",
         lambda: multiscale.planar_packet_decompose(image, 5, "daub8")),
        ("planar_packet_reconstruct 1024^2 D=5 daub8",
         lambda: multiscale.planar_packet_reconstruct(wp, "daub8")),
        ("planar_stationary_decompose 512^2 D=3 daub8",
         lambda: multiscale.planar_stationary_decompose(small, 6, "daub8")),
        ("planar_stationary_reconstruct 512^2 D=3 daub8",
         lambda: multiscale.planar_stationary_reconstruct(ws, "daub8")),
    ]
    for name, fn in calls:
        print("%s\t%.4f" % (name, best_ms(fn, rounds)))
    if len(sys.argv) > 3:
        np.savez(sys.argv[3], *[fn() for _, fn in calls])


if __name__ == "__main__":
    main()
