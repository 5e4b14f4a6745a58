#!/usr/bin/python3
"""Writes the seed corpus of plugin_fuzzer: fuzz/seeds/<plug-in>/ holds a few valid calls of
that plug-in, encoded as plugin_fuzzer.cpp reads its input, plus the empty input. The fuzzer
mutates from there; seeds that already pass the checks let it reach the drivers at once.

    /usr/bin/python3 fuzz/make_seeds.py        # rewrites fuzz/seeds/
"""
import os
import shutil
import struct

HERE = os.path.dirname(os.path.abspath(__file__))
HAAR = [0.70710678118654757, 0.70710678118654757]
DAUB4 = [0.48296291314453416, 0.83651630373780794, 0.22414386804201336, -0.1294095225512604]


def size(v):
    """One dimension: as it stands below 64, else 2^k, 3^k or a 16-bit size."""
    if v < 64:
        return bytes([v])
    for k in range(31):
        if v == 2 ** k:
            return bytes([0x40 | k])
    for k in range(20):
        if v == 3 ** k:
            return bytes([0x80 | k])
    return bytes([0xC0, v & 0xFF, v >> 8])


def uniform(rows, cols, seed=7):
    """A real double array, uniform values from a 16-bit seed."""
    return bytes([0]) + size(rows) + size(cols) + bytes([0, seed & 0xFF, seed >> 8])


def integer(v):
    """A 1 x 1 real double array holding a small palette value (0 .. 5)."""
    return bytes([0]) + size(1) + size(1) + bytes([1, v])


def raw(values, rows=1):
    """A real double array holding exactly these values."""
    return (bytes([0]) + size(rows) + size(len(values) // rows) + bytes([2, len(values)]) +
            b"".join(struct.pack("<d", v) for v in values))


def word(index):
    """A char row holding the word kWords[index] of plugin_fuzzer.cpp (0 entropy, 1 log_energy,
    2 lp, 3 threshold, 10 symmetric, 11 zero, 12 mode)."""
    return bytes([0xF5, index])


def call(*inputs, outputs=0, count=0):
    """Output-count byte (0: one output), input-count byte (0: the fewest accepted), inputs."""
    return bytes([outputs, count]) + b"".join(inputs)


def seeds():
    s = {}
    for p in ("ortho_decompose", "ortho_reconstruct"):
        s[p] = [call(uniform(1, 32), integer(2), raw(DAUB4)), call(uniform(16, 2), integer(1), raw(HAAR))]
    for p in ("planar_decompose", "planar_reconstruct"):
        s[p] = [call(uniform(8, 8), integer(1), raw(DAUB4)), call(uniform(4, 4), integer(0), raw(HAAR))]
    for p in ("decimate_coarse", "decimate_detail", "interpolate_coarse", "interpolate_detail"):
        s[p] = [call(uniform(1, 16), raw(DAUB4)), call(uniform(8, 1), raw(HAAR))]
    for p in ("symmetric_decompose", "symmetric_reconstruct"):
        h = raw([-0.125, 0.25, 0.75, 0.25, -0.125])
        f = raw([0.25, 0.5, 0.25])
        s[p] = [call(uniform(1, 32), integer(2), h, f), call(uniform(16, 2), integer(1), f, h)]
    for p in ("planar_symmetric_decompose", "planar_symmetric_reconstruct"):
        h = raw([-0.125, 0.25, 0.75, 0.25, -0.125])
        f = raw([0.25, 0.5, 0.25])
        s[p] = [call(uniform(8, 8), integer(1), h, f), call(uniform(4, 4), integer(0), f, h)]
    s["stationary_decompose"] = [call(uniform(1, 32), integer(2), raw(DAUB4))]
    s["stationary_reconstruct"] = [call(uniform(32, 4), raw(DAUB4)), call(uniform(8, 1), raw(HAAR))]
    s["planar_stationary_decompose"] = [call(uniform(8, 8), integer(2), raw(DAUB4)),
                                        call(uniform(4, 4), integer(0), raw(HAAR))]
    s["planar_stationary_reconstruct"] = [call(uniform(8, 56), raw(DAUB4)), call(uniform(4, 16), raw(HAAR)),
                                          call(uniform(4, 16), raw([]))]
    s["packet_decompose"] = [call(uniform(1, 32), integer(3), raw(DAUB4))]
    s["packet_reconstruct"] = [call(uniform(32, 4), raw(DAUB4)), call(uniform(8, 1), raw(HAAR))]
    s["cospacket_decompose"] = [call(uniform(1, 32), integer(2), integer(0))]
    s["cospacket_reconstruct"] = [call(uniform(32, 3)), call(uniform(16, 1), integer(1), count=1)]
    for p in ("cosine_type4", "cosine_type2", "cosine_type3", "sine_type2", "sine_type3"):
        s[p] = [call(uniform(1, 32)), call(uniform(16, 2))]
    for p in ("pyramid_decompose", "average_pyramid_decompose"):
        s[p] = [call(uniform(1, 27), integer(1), integer(2)), call(uniform(9, 1), integer(1), integer(0))]
    for p in ("pyramid_reconstruct", "average_pyramid_reconstruct"):
        s[p] = [call(uniform(1, 54), integer(1), integer(2)), call(uniform(1, 18), integer(1), integer(0))]
    for p in ("nonlinear_triadic_predict", "linear_triadic_predict"):
        s[p] = [call(uniform(1, 9), integer(2)), call(uniform(3, 1), integer(0))]
    s["best_basis"] = [call(uniform(32, 4), word(0)), call(uniform(16, 3), word(2), raw([1.5]), count=1),
                       call(uniform(32, 4), word(3), raw([0.5]), outputs=2, count=1),
                       call(uniform(8, 2), word(1), outputs=2)]
    for p in ("hard_threshold", "soft_threshold", "garrote_threshold"):
        s[p] = [call(uniform(4, 3), raw([0.5])), call(uniform(1, 8), raw([0.1, 0, 0.3, 2, 1, 0, 0, 9]))]
    s["noise_sigma"] = [call(uniform(32, 2)), call(uniform(1, 16))]
    s["universal_threshold"] = [call(raw([0.5, 0, 2]), raw([64]))]
    s["sure_threshold"] = [call(uniform(1, 64), raw([0.5])), call(uniform(1, 64), raw([0.5]), outputs=2)]
    for p in ("ortho_denoise", "stationary_denoise"):
        s[p] = [call(uniform(1, 64), integer(2), raw(DAUB4)),
                call(uniform(32, 1), integer(1), raw(HAAR), outputs=3),
                call(uniform(1, 37), integer(1), raw(DAUB4), word(12), word(10), count=2)]
    for p in ("extend_signal", "extend_image"):
        s[p] = [call(uniform(1, 13), word(10)), call(uniform(5, 3), word(11), integer(1), count=1)]
    s["crop_signal"] = [call(uniform(1, 16), raw([11.0])), call(uniform(8, 3), integer(5))]
    s["crop_image"] = [call(uniform(8, 16), raw([5, 9]))]
    return s


def main():
    root = os.path.join(HERE, "seeds")
    shutil.rmtree(root, ignore_errors=True)
    for plugin, inputs in seeds().items():
        os.makedirs(os.path.join(root, plugin))
        for i, data in enumerate([b""] + inputs):
            with open(os.path.join(root, plugin, "seed%d" % i), "wb") as f:
                f.write(data)


if __name__ == "__main__":
    main()
