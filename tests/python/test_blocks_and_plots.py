"""The blocks of the coefficient layouts and the two plots: blocks that tile their layout and mean
what the transforms put there, setters that write only their block, refusals with the Octave
functions' identifiers, and the plots' geometry (the same numbers as the Octave functions')."""

import numpy as np
import pytest

import multiscale

rng = np.random.default_rng(5)


def positions_of(x, reader, calls):
    """How often each position of x is selected by reader over calls."""
    count = np.zeros(x.shape, int)
    for args in calls:
        count[reader(x, *args)[1]] += 1
    return count


@pytest.mark.parametrize("shape, reader, calls", [
    ((64,), multiscale.wavelet_block, [(3, "coarse")] + [(j,) for j in range(3, 6)]),
    ((16, 32), multiscale.planar_block,
     [(1, "coarse")] + [(j, p) for j in range(1, 4) for p in ("columns", "rows", "both")]),
    ((4, 16), multiscale.packet_block, [(3, b) for b in range(8)] + [(0, 0)] * 0),
    ((2 * 27,), multiscale.triadic_block, [(1, "coarse")] + [(j,) for j in (2, 3)]),
], ids=["wavelet", "planar rectangle", "packet level", "triadic"])
def test_blocks_tile_their_layout_once(shape, reader, calls):
    count = positions_of(np.zeros(shape), reader, calls)
    if reader is multiscale.packet_block:
        assert (count[3] == 1).all() and (count[:3] == 0).all()
    elif reader is multiscale.triadic_block:
        # zeros stand between the blocks: 3^j .. 2 3^j - 1 and the coarse 0 .. 2
        assert count[:3].all() and not count[3:9].any() and count[9:18].all() and count[27:].all()
        assert count.max() == 1
    else:
        assert (count == 1).all()


def test_blocks_mean_what_the_transforms_put_there():
    x = rng.standard_normal((3, 64))                      # a batch of three signals
    wc = multiscale.ortho_decompose(x, 2, "db4")
    T = multiscale.stationary_decompose(x, 2, "db4")    # (3, 5, 64)
    for stage in range(1, 5):
        for b in range(2 ** stage):
            block, _, shift = multiscale.stationary_block(T, stage, b)
            level = 6 - stage
            expected = multiscale.ortho_decompose(np.roll(x, shift, axis=-1), level, "db4")
            np.testing.assert_array_equal(block, multiscale.wavelet_block(expected, level)[0])
    coarse, _, shift = multiscale.stationary_block(T, 0, 5)
    np.testing.assert_array_equal(
        coarse, multiscale.ortho_decompose(np.roll(x, shift, axis=-1), 2, "db4")[:, :4])
    # Zeroing the finest details of the wavelet layout is a low-pass of each signal.
    kept = multiscale.set_wavelet_block(wc, 5, np.zeros((3, 32)))
    assert np.array_equal(kept[:, :32], wc[:, :32]) and not kept[:, 32:].any()
    # A packet block's children are the next level's two blocks on the same samples.
    P = multiscale.packet_decompose(x[0], 4, "db4")
    for d in range(4):
        for b in range(2 ** d):
            parent = multiscale.packet_block(P, d, b)[1][-1]
            left = multiscale.packet_block(P, d + 1, 2 * b)[1][-1]
            right = multiscale.packet_block(P, d + 1, 2 * b + 1)[1][-1]
            assert (parent.start, parent.stop) == (left.start, right.stop)
            assert left.stop == right.start


def test_blocks_along_another_axis_and_in_place_writes():
    wc = multiscale.ortho_decompose(rng.standard_normal((32, 2)), 1, "haar", axis=0)
    block, index = multiscale.wavelet_block(wc, 4, axis=0)
    assert block.shape == (16, 2) and np.shares_memory(block, wc)
    wc[index] = 0
    assert not wc[16:].any()
    T = multiscale.planar_packet_decompose(rng.standard_normal((8, 8)), 2, "db2")
    block, index = multiscale.planar_packet_block(T, 2, 3, 1)
    np.testing.assert_array_equal(block, T[6:8, 18:20])
    copy = multiscale.set_planar_packet_block(T, 2, 3, 1, np.arange(4.0))
    assert np.array_equal(copy[6:8, 18:20], [[0, 1], [2, 3]])
    copy[6:8, 18:20] = T[6:8, 18:20]
    np.testing.assert_array_equal(copy, T)


@pytest.mark.parametrize("call, error, identifier", [
    (lambda: multiscale.wavelet_block(np.zeros(12), 1), ValueError, "wavelet_block:length"),
    (lambda: multiscale.wavelet_block(np.zeros(16), 4), ValueError, "wavelet_block:level"),
    (lambda: multiscale.wavelet_block(np.zeros(16), 1.5), ValueError, "wavelet_block:level"),
    (lambda: multiscale.wavelet_block(np.zeros(16), "1"), TypeError, "wavelet_block:type"),
    (lambda: multiscale.wavelet_block(np.zeros(16), 1, "fine"), ValueError, "wavelet_block:option"),
    (lambda: multiscale.wavelet_block(["a"] * 4, 1), TypeError, "wavelet_block:type"),
    (lambda: multiscale.planar_block(np.zeros((8, 6)), 1, "both"), ValueError, "planar_block:length"),
    (lambda: multiscale.planar_block(np.zeros((8, 8)), 3, "both"), ValueError, "planar_block:level"),
    (lambda: multiscale.packet_block(np.zeros((3, 8)), 2, 4), ValueError, "packet_block:block"),
    (lambda: multiscale.packet_block(np.zeros((3, 8)), 3, 0), ValueError, "packet_block:level"),
    (lambda: multiscale.stationary_block(np.zeros((5, 8)), 1, 0), ValueError, "stationary_block:length"),
    (lambda: multiscale.planar_packet_block(np.zeros((4, 10)), 0, 0, 0), ValueError,
     "planar_packet_block:length"),
    (lambda: multiscale.triadic_block(np.zeros(18), 0), ValueError, "triadic_block:level"),
    (lambda: multiscale.set_wavelet_block(np.zeros(8), 1, [1, 2, 3]), ValueError,
     "set_wavelet_block:block"),
    (lambda: multiscale.set_packet_block(np.zeros((2, 8)), 1, 2, [1]), ValueError,
     "set_packet_block:block"),
    (lambda: multiscale.plot_coefficients(np.zeros(6), 1), ValueError, "plot_coefficients:length"),
    (lambda: multiscale.plot_coefficients(np.zeros(8), 3), ValueError, "plot_coefficients:level"),
    (lambda: multiscale.plot_coefficients(np.zeros(8), 1, "log"), ValueError,
     "plot_coefficients:option"),
    (lambda: multiscale.plot_tiling(np.zeros((2, 8)), [[1, 0]], "packets"), ValueError,
     "plot_tiling:layout"),
    (lambda: multiscale.plot_tiling(np.zeros(8), 1, "spiral"), ValueError, "plot_tiling:option"),
], ids=lambda v: v if isinstance(v, str) else "")
def test_refusals_name_the_function_and_reason(call, error, identifier):
    with pytest.raises(error) as raised:
        call()
    assert isinstance(raised.value, multiscale.MultiscaleError)
    assert raised.value.identifier == "multiscale:" + identifier
    assert str(raised.value).startswith(identifier.split(":")[0] + ": ")


def test_coefficient_spikes_stand_on_their_rows_as_in_octave():
    wc = np.array([5, 0, 1, -2, 0, 4, 0, -1.0])
    x, y = multiscale.coefficient_spikes(wc, 1)
    np.testing.assert_allclose(x[::3], [1 / 4, 3 / 4, 1 / 8, 3 / 8, 5 / 8, 7 / 8], atol=1e-15)
    np.testing.assert_allclose(y[1::3], np.r_[1 + 0.45 * np.array([1, -2]) / 2,
                                              2 + 0.45 * np.array([0, 4, 0, -1]) / 4], atol=1e-15)
    _, y = multiscale.coefficient_spikes(wc, 1, "global")
    np.testing.assert_allclose(y[1::3], np.r_[1 + 0.45 * np.array([1, -2]) / 4,
                                              2 + 0.45 * np.array([0, 4, 0, -1]) / 4], atol=1e-15)
    _, y = multiscale.coefficient_spikes(np.zeros(8), 0)
    assert np.all(np.isnan(y) | (y % 1 == 0))


def bases():
    x = np.cos(2 * np.pi * 20 * (np.arange(256) / 256) ** 2)
    packets = multiscale.best_basis(multiscale.packet_decompose(x, 5, "db4"), "entropy")
    cosine = multiscale.best_basis(multiscale.cospacket_decompose(x, 4), "entropy")
    image = rng.standard_normal((16, 16))
    planar = multiscale.best_basis(multiscale.planar_packet_decompose(image, 2, "db2"), "entropy")
    return [("packets", *packets), ("cosine", *cosine), ("planar_packets", *planar),
            ("wavelet", multiscale.ortho_decompose(x, 3, "db4"), 3)]


@pytest.mark.parametrize("kind, coefficients, layout", bases(), ids=lambda v: v if isinstance(v, str) else "")
def test_tiles_cover_the_plane_once(kind, coefficients, layout):
    t0, t1, f0, f1, c, regions = multiscale.tiling(coefficients, layout, kind)
    assert np.all(t1 > t0) and np.all(f1 > f0)
    assert abs((t1 - t0) @ (f1 - f0) - 1) < 1e-12
    if kind != "planar_packets":
        # one tile per coefficient, carrying the coefficients' energy
        assert np.isclose((c ** 2).sum(), (np.asarray(coefficients) ** 2).sum())
    # No two tiles overlap: every point of a grid lies in exactly one tile.
    grid = (np.arange(64) + 0.37) / 64     # off every tile edge, which fall on multiples of 1/256
    T, F = np.meshgrid(grid, grid)
    inside = ((T.ravel()[:, None] > t0) & (T.ravel()[:, None] < t1)
              & (F.ravel()[:, None] > f0) & (F.ravel()[:, None] < f1)).sum(axis=1)
    assert (inside == 1).all()


def test_plots_draw_into_the_axes_given(tmp_path):
    matplotlib = pytest.importorskip("matplotlib")
    matplotlib.use("Agg")
    import matplotlib.pyplot as plt

    figure, (left, right) = plt.subplots(1, 2)
    wc = multiscale.ortho_decompose(np.sin(np.arange(256.0)), 3, "db8")
    line = multiscale.plot_coefficients(wc, 3, ax=left)
    assert line.axes is left and left.get_ylim() == (2.4, 7.6)
    kind, pruned, blocks = bases()[2]
    tiles, outline = multiscale.plot_tiling(pruned, blocks, kind, ax=right)
    assert tiles.axes is right and right.yaxis_inverted()
    assert len(tiles.get_paths()) == len(blocks)
    shades = tiles.get_facecolor()[:, 0]
    assert shades.min() == 0 and shades.max() <= 1       # the strongest tile is black
    figure.savefig(tmp_path / "plots.png")
    assert (tmp_path / "plots.png").read_bytes()[:8] == b"\x89PNG\r\n\x1a\n"
    plt.close(figure)
