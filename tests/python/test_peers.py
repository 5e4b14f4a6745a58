"""The documented correspondences with PyWavelets and SciPy, checked against those libraries."""

import numpy as np
import pytest
import pywt
import scipy.fft

import multiscale
from conftest import signal

# Our orthonormal filters are PyWavelets' reconstruction low-pass filters.
PAIRS = [("haar", "haar"), ("daub4", "db2"), ("daub8", "db4"), ("daub20", "db10"),
         ("daub64", "db32"), ("daub76", "db38"), ("coiflet36", "coif6"), ("coiflet102", "coif17")]


@pytest.mark.parametrize("ours, theirs", PAIRS)
def test_same_taps_as_pywavelets(ours, theirs):
    np.testing.assert_allclose(multiscale.orthonormal_filter(ours), pywt.Wavelet(theirs).rec_lo,
                               rtol=0, atol=1e-14)


@pytest.mark.parametrize("ours, theirs", PAIRS)
@pytest.mark.parametrize("J, L", [(6, 2), (8, 5), (10, 0)])
@pytest.mark.filterwarnings("ignore::UserWarning")  # PyWavelets warns of levels past its bound
def test_wavedec_is_decompose_of_the_rolled_signal(ours, theirs, J, L):
    h = multiscale.orthonormal_filter(ours)
    shift = len(h) // 2 - 1
    x = signal(1 << J, J + L)
    wc = multiscale.ortho_decompose(np.roll(x, -shift), L, h)
    coefficients = pywt.wavedec(x, theirs, mode="periodization", level=J - L)
    np.testing.assert_allclose(np.roll(wc[: 1 << L], shift), coefficients[0], rtol=0, atol=1e-12)
    for j, detail in enumerate(coefficients[1:], start=L):
        np.testing.assert_allclose(-wc[1 << j: 2 << j], detail, rtol=0, atol=1e-12)
    # And back: waverec of those coefficients is reconstruct, rolled the other way.
    y = multiscale.ortho_reconstruct(wc, L, h)
    np.testing.assert_allclose(np.roll(y, shift), pywt.waverec(coefficients, theirs, mode="periodization"),
                               rtol=0, atol=1e-12)


@pytest.mark.parametrize("D", [1, 2, 4])
def test_packet_rows_are_frequency_ordered_nodes(D):
    # With Haar (no shift) every block is PyWavelets' node of order='freq', sign (-1)^b.
    x = signal(64, D)
    table = multiscale.packet_decompose(x, D, multiscale.orthonormal_filter("haar"))
    packets = pywt.WaveletPacket(x, "haar", mode="periodization", maxlevel=D)
    for d in range(1, D + 1):
        n = 64 >> d
        for b, node in enumerate(packets.get_level(d, order="freq")):
            np.testing.assert_allclose((-1) ** b * table[d, b * n:(b + 1) * n], node.data,
                                       rtol=0, atol=1e-12)


def test_packet_first_split_matches_longer_filters():
    h = multiscale.orthonormal_filter("daub8")
    x = signal(64, 9)
    table = multiscale.packet_decompose(np.roll(x, -3), 1, h)
    a, d = pywt.dwt(x, "db4", mode="periodization")
    np.testing.assert_allclose(np.roll(table[1, :32], 3), a, rtol=0, atol=1e-12)
    np.testing.assert_allclose(-table[1, 32:], d, rtol=0, atol=1e-12)


@pytest.mark.parametrize("D", [1, 2, 3])
def test_planar_packet_subbands_are_frequency_ordered_nodes(D):
    # With Haar every subband (i, j) is the node at row i, column j of PyWavelets'
    # WaveletPacket2D get_level(order='freq'), sign (-1)^(i + j).
    n = 16
    x = signal(n * n, 40 + D).reshape(n, n)
    table = multiscale.planar_packet_decompose(x, D, multiscale.orthonormal_filter("haar"))
    packets = pywt.WaveletPacket2D(x, "haar", mode="periodization", maxlevel=D)
    for d in range(1, D + 1):
        s = n >> d
        plane = table[:, d * n:(d + 1) * n]
        for i, row in enumerate(packets.get_level(d, order="freq")):
            for j, node in enumerate(row):
                np.testing.assert_allclose((-1) ** (i + j) * plane[i * s:(i + 1) * s, j * s:(j + 1) * s],
                                           node.data, rtol=0, atol=1e-12)


def test_planar_packet_best_basis_rebuilds_the_image():
    h = multiscale.orthonormal_filter("daub8")
    r, c = np.mgrid[0:64, 0:64]
    x = np.cos(0.3 * r) + (r > c) + 0.01 * signal(64 * 64, 5).reshape(64, 64)
    table = multiscale.planar_packet_decompose(x, 4, h)
    for cost in (("entropy",), ("lp", 1.0), ("threshold", 0.1)):
        pruned, blocks = multiscale.best_basis(table, *cost)
        assert blocks.shape[1] == 3
        assert np.sum(4.0 ** -blocks[:, 0]) == 1.0
        np.testing.assert_allclose(multiscale.planar_packet_reconstruct(pruned, h), x,
                                   rtol=0, atol=1e-10)


def sine_weights(n):
    # Our DST-II weights its first output by sqrt(2) more and its last by sqrt(2) less than
    # SciPy's orthonormal one; the DST-III is its inverse.
    w = np.ones(n)
    w[0], w[-1] = np.sqrt(2), np.sqrt(0.5)
    return w


@pytest.mark.parametrize("function, peer", [
    ("cosine_type2", lambda x: scipy.fft.dct(x, 2, norm="ortho")),
    ("cosine_type3", lambda x: scipy.fft.dct(x, 3, norm="ortho")),
    ("cosine_type4", lambda x: scipy.fft.dct(x, 4, norm="ortho")),
    ("sine_type2", lambda x: sine_weights(len(x)) * scipy.fft.dst(x, 2, norm="ortho")),
    ("sine_type3", lambda x: scipy.fft.dst(x / sine_weights(len(x)), 3, norm="ortho")),
])
@pytest.mark.parametrize("n", [4, 16, 1024])
def test_trigonometric_transforms_against_scipy(function, peer, n):
    x = signal(n, n)
    np.testing.assert_allclose(getattr(multiscale, function)(x), peer(x), rtol=0,
                               atol=1e-12 * np.sqrt(n))


@pytest.mark.parametrize("name", multiscale.biorthogonal_filter())
def test_biorthogonal_pairs_reconstruct_and_match_pywavelets(name):
    h, f = multiscale.biorthogonal_filter(name)
    x = signal(256, len(h))
    wc = multiscale.symmetric_decompose(x, 2, h, f)
    np.testing.assert_allclose(multiscale.symmetric_reconstruct(wc, 2, h, f), x, rtol=0, atol=1e-12)
    # PyWavelets pads its pairs with zeros to one even length; its taps are ours, reversed, to
    # its own rounding (PyWavelets' bior4.4 and bior6.8 taps differ by up to 5e-13).
    w = pywt.Wavelet(name)
    np.testing.assert_allclose(np.trim_zeros(np.array(w.dec_lo)[::-1]), h, rtol=0, atol=1e-12)
    np.testing.assert_allclose(np.trim_zeros(np.array(w.rec_lo)), f, rtol=0, atol=1e-12)


@pytest.mark.parametrize("name", ["bior2.2", "bior4.4", "bior2.8", "bior6.8"])
@pytest.mark.parametrize("a, b, L", [(5, 5, 2), (7, 7, 0), (8, 8, 5), (4, 6, 1), (6, 3, 0)])
@pytest.mark.filterwarnings("ignore::UserWarning")  # PyWavelets warns of levels past its bound
def test_wavedec2_is_planar_symmetric_decompose(name, a, b, L):
    # No shift and no band swapped: cA the coarse block, cH and cV the column and row details
    # negated, cD the diagonal details; a 2^a x 2^b rectangle has blocks of r x c, the sides
    # halved J - j times, J = min(a, b).
    h, f = multiscale.biorthogonal_filter(name)
    J = min(a, b)
    x = signal((1 << a, 1 << b), a + 3 * b + L)
    wc = multiscale.planar_symmetric_decompose(x, L, h, f)
    coefficients = pywt.wavedec2(x, name, mode="periodization", level=J - L)
    # PyWavelets' bior4.4 and bior6.8 taps differ from ours by up to 5e-13 (see above).
    tolerance = 1e-10
    r, c = 1 << (a - J + L), 1 << (b - J + L)
    np.testing.assert_allclose(wc[:r, :c], coefficients[0], rtol=0, atol=tolerance)
    for cH, cV, cD in coefficients[1:]:
        np.testing.assert_allclose(-wc[r:2 * r, :c], cH, rtol=0, atol=tolerance)
        np.testing.assert_allclose(-wc[:r, c:2 * c], cV, rtol=0, atol=tolerance)
        np.testing.assert_allclose(wc[r:2 * r, c:2 * c], cD, rtol=0, atol=tolerance)
        r, c = 2 * r, 2 * c
    # And back: waverec2 of those coefficients is planar_symmetric_reconstruct.
    np.testing.assert_allclose(multiscale.planar_symmetric_reconstruct(wc, L, h, f),
                               pywt.waverec2(coefficients, name, mode="periodization"),
                               rtol=0, atol=tolerance)
