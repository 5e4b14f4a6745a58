"""Extension to any length against PyWavelets: the extension is pywt.pad of the same mode, bit
for bit (long pads and one sample included), and the transform of an extended signal or image is
PyWavelets' periodization transform of that pad through the documented mapping; a signal of 1000
samples goes through the denoisers and comes back in its shape."""

import numpy as np
import pytest
import pywt

import multiscale
from conftest import signal

MODES = ["zero", "constant", "symmetric", "reflect", "periodic", "smooth", "antisymmetric",
         "antireflect"]


def pads(n, N):
    a = (N - n) // 2
    return a, N - n - a


def pad_image(x, widths, mode):
    # pywt.pad, one axis after the other as numpy.pad goes; an axis without pads is skipped, as
    # PyWavelets' smooth and antisymmetric pads fail on one (for a one-row image).
    for axis, w in enumerate(widths):
        if w != (0, 0):
            x = np.apply_along_axis(lambda v: pywt.pad(v, w, mode), axis, x)
    return x


def bits(a):
    return np.ascontiguousarray(a, dtype=float).view(np.uint64)


@pytest.mark.parametrize("mode", MODES)
@pytest.mark.parametrize("n, level", [(1, None), (2, None), (3, None), (5, None), (13, 1),
                                      (1000, None), (1000, 7), (1001, 7), (37, 0)])
def test_extend_signal_is_pywt_pad(mode, n, level):
    x = signal(n, n)
    y = multiscale.extend_signal(x, mode) if level is None else multiscale.extend_signal(x, mode, level)
    # pywt.pad's smooth mode fails on one sample; no length extends one sample.
    expected = x if y.size == n else pywt.pad(x, pads(n, y.size), mode)
    np.testing.assert_array_equal(bits(y), bits(expected))
    np.testing.assert_array_equal(bits(multiscale.crop_signal(y, n)), bits(x))


@pytest.mark.parametrize("mode", MODES)
@pytest.mark.parametrize("shape, level", [((5, 7), None), ((286, 489), None), ((286, 489), 3),
                                          ((1, 6), None), ((3, 40), None)])
def test_extend_image_is_pywt_pad(mode, shape, level):
    x = signal(shape, 3)
    y = multiscale.extend_image(x, mode) if level is None else multiscale.extend_image(x, mode, level)
    widths = (pads(shape[0], y.shape[0]), pads(shape[1], y.shape[1]))
    np.testing.assert_array_equal(bits(y), bits(pad_image(x, widths, mode)))
    if (0, 0) not in widths:
        np.testing.assert_array_equal(bits(y), bits(pywt.pad(x, widths, mode)))
    np.testing.assert_array_equal(bits(multiscale.crop_image(y, shape)), bits(x))


@pytest.mark.parametrize("mode", MODES)
@pytest.mark.parametrize("wavelet, ours", [("db4", "daub8"), ("db2", "daub4")])
@pytest.mark.filterwarnings("ignore::UserWarning")  # PyWavelets warns of levels past its bound
def test_extended_transform_is_pywt_periodization_of_the_pad(mode, wavelet, ours):
    # ortho_decompose(extend_signal(x, mode), L) is wavedec(pywt.pad(x, ..., mode),
    # mode='periodization') through ortho_decompose's mapping: roll by m/2 - 1, details negated.
    n, L = 1000, 4
    x = signal(n, 11)
    h = multiscale.orthonormal_filter(ours)
    shift = len(h) // 2 - 1
    padded = pywt.pad(x, pads(n, 1024), mode)
    theirs = pywt.wavedec(padded, wavelet, mode="periodization", level=10 - L)
    wc = multiscale.ortho_decompose(np.roll(multiscale.extend_signal(x, mode), -shift), L, h)
    np.testing.assert_allclose(np.roll(wc[: 1 << L], shift), theirs[0], rtol=0, atol=1e-12)
    for j, detail in enumerate(theirs[1:], start=L):
        np.testing.assert_allclose(-wc[1 << j: 2 << j], detail, rtol=0, atol=1e-12)


@pytest.mark.parametrize("mode", ["zero", "symmetric", "antireflect"])
@pytest.mark.filterwarnings("ignore::UserWarning")
def test_extended_symmetric_transform_is_pywt_periodization_of_the_pad(mode):
    # symmetric_decompose with bior4.4: no shift, details negated.
    n, L = 700, 3
    x = signal(n, 13)
    padded = pywt.pad(x, pads(n, 1024), mode)
    theirs = pywt.wavedec(padded, "bior4.4", mode="periodization", level=10 - L)
    wc = multiscale.symmetric_decompose(multiscale.extend_signal(x, mode), L, "bior4.4")
    tolerance = 1e-11 * max(1.0, np.abs(padded).max())  # taps differ from PyWavelets' by 5e-13
    np.testing.assert_allclose(wc[: 1 << L], theirs[0], rtol=0, atol=tolerance)
    for j, detail in enumerate(theirs[1:], start=L):
        np.testing.assert_allclose(-wc[1 << j: 2 << j], detail, rtol=0, atol=tolerance)


@pytest.mark.parametrize("mode", ["zero", "symmetric", "smooth"])
@pytest.mark.filterwarnings("ignore::UserWarning")
def test_extended_planar_symmetric_transform_is_pywt_wavedec2_of_the_pad(mode):
    # A 50 x 60 image taken to 64 x 64; planar_symmetric_decompose of it is wavedec2 of the pad
    # with bior4.4 and periodization: no shift, cH and cV negated (test_peers.py).
    x = signal((50, 60), 12)
    y = multiscale.extend_image(x, mode)
    assert y.shape == (64, 64)
    padded = pywt.pad(x, (pads(50, 64), pads(60, 64)), mode)
    wc = multiscale.planar_symmetric_decompose(y, 3, "bior4.4")
    theirs = pywt.wavedec2(padded, "bior4.4", mode="periodization", level=3)
    # PyWavelets' bior4.4 taps differ from ours by up to 5e-13, on values up to |padded|.
    tolerance = 1e-11 * max(1.0, np.abs(padded).max())
    np.testing.assert_allclose(wc[:8, :8], theirs[0], rtol=0, atol=tolerance)
    for j, (cH, cV, cD) in enumerate(theirs[1:], start=3):
        k = 1 << j
        np.testing.assert_allclose(-wc[k:2 * k, :k], cH, rtol=0, atol=tolerance)
        np.testing.assert_allclose(-wc[:k, k:2 * k], cV, rtol=0, atol=tolerance)
        np.testing.assert_allclose(wc[k:2 * k, k:2 * k], cD, rtol=0, atol=tolerance)


def test_denoisers_take_1000_samples():
    # The README's example: a noisy Doppler of 1000 samples, denoised in its own length.
    n = 1000
    clean = 7 * np.sin(2 * np.pi * 1.05 / (np.arange(1, n + 1) / n + 0.05)) \
        * np.sqrt(np.arange(1, n + 1) / n * (1 - np.arange(1, n + 1) / n))
    noisy = clean + np.random.default_rng(1).standard_normal(n)
    for denoise in (multiscale.ortho_denoise, multiscale.stationary_denoise):
        for mode in MODES:
            y, coefficients, t = denoise(noisy, 5, "db4", mode=mode)
            assert y.shape == (n,) and t.shape == (10,)
            assert np.linalg.norm(y - clean) < 0.6 * np.linalg.norm(noisy - clean)
            expected = denoise(multiscale.extend_signal(noisy, mode), 5, "db4")[0]
            np.testing.assert_array_equal(bits(y), bits(multiscale.crop_signal(expected, n)))
        # 2^J samples as they are, whatever the mode.
        np.testing.assert_array_equal(bits(denoise(noisy[:512], 4, "db4", mode="symmetric")[0]),
                                      bits(denoise(noisy[:512], 4, "db4")[0]))
    with pytest.raises(multiscale.MultiscaleValueError, match="requires a signal of n = 2"):
        multiscale.ortho_denoise(noisy, 5, "db4")
