"""Planar packet and translation-invariant tables of rectangular images, 2^a x 2^b with a != b:
tables of shape (R, C, planes) after the image's axes, their syntheses, best_basis, the block
helpers and the tiling, batches, and the one shape that reads both ways."""

import numpy as np
import pytest

import multiscale
from conftest import signal

D4 = multiscale.orthonormal_filter("daub4")
SHAPES = [(8, 32), (64, 16), (2, 16), (1, 16)]


def bits(a):
    return np.ascontiguousarray(a, dtype=float).view(np.uint64)


@pytest.mark.parametrize("shape", SHAPES)
def test_packet_planes_are_one_dimensional_tables_along_each_axis(shape):
    # Plane d is packet_decompose's level d down every column, then along every row.
    x = signal(shape, sum(shape))
    D = min(int(np.log2(min(shape))), 3)
    table = multiscale.planar_packet_decompose(x, D, D4)
    assert table.shape == shape + (D + 1,)
    np.testing.assert_allclose(multiscale.planar_packet_reconstruct(table, D4), (D + 1) * x,
                               atol=1e-11)
    for d in range(D + 1):
        down = multiscale.packet_decompose(x.T, d, D4)[..., d, :].T
        both = multiscale.packet_decompose(down, d, D4)[..., d, :]
        np.testing.assert_allclose(table[..., d], both, atol=1e-12)


@pytest.mark.parametrize("shape", SHAPES[:2])
def test_best_basis_rebuilds_a_rectangle(shape):
    x = signal(shape, 3)
    table = multiscale.planar_packet_decompose(x, 3, "db4")
    pruned, blocks = multiscale.best_basis(table, "entropy")
    assert pruned.shape == table.shape and blocks.shape[1] == 3
    np.testing.assert_allclose(multiscale.planar_packet_reconstruct(pruned, "db4"), x, atol=1e-11)
    # The blocks tile the image once, and each reads where set_planar_packet_block writes.
    covered = np.zeros(shape)
    rebuilt = np.zeros_like(table)
    for d, i, j in blocks.astype(int):
        block, index = multiscale.planar_packet_block(pruned, d, i, j)
        covered[index[1], index[2]] += 1
        rebuilt = multiscale.set_planar_packet_block(rebuilt, d, i, j, block)
    np.testing.assert_array_equal(covered, 1)
    np.testing.assert_array_equal(bits(rebuilt), bits(pruned))
    t0, t1, f0, f1, _, _ = multiscale.tiling(pruned, blocks, "planar_packets")
    assert (t1 - t0) @ (f1 - f0) == pytest.approx(1.0)


def test_batches_and_axes():
    # A batch of rectangles gives (..., R, C, D + 1), each table the bits of its image alone; the
    # planes axis follows the image's axes, which keep their places.
    x = signal((3, 8, 32), 5)
    table = multiscale.planar_packet_decompose(x, 2, D4)
    assert table.shape == (3, 8, 32, 3)
    for k in range(3):
        np.testing.assert_array_equal(bits(table[k]),
                                      bits(multiscale.planar_packet_decompose(x[k], 2, D4)))
    np.testing.assert_array_equal(bits(multiscale.planar_packet_reconstruct(table, D4)[1]),
                                  bits(multiscale.planar_packet_reconstruct(table[1], D4)))
    moved = multiscale.planar_packet_decompose(np.moveaxis(x, 0, -1), 2, D4, axes=(0, 1))
    assert moved.shape == (8, 32, 3, 3)
    np.testing.assert_array_equal(bits(np.moveaxis(moved, -1, 0)), bits(table))
    stationary = multiscale.planar_stationary_decompose(x, 1, D4)
    assert stationary.shape == (3, 8, 32, 7)
    np.testing.assert_allclose(multiscale.planar_stationary_reconstruct(stationary, D4), x,
                               atol=1e-12)


def test_square_tables_keep_their_layout():
    # A square image's table stays (n, n (D + 1)); given as (n, n, D + 1) it reads the same.
    x = signal((8, 8), 6)
    table = multiscale.planar_packet_decompose(x, 2, D4)
    assert table.shape == (8, 24)
    pages = np.ascontiguousarray(table.reshape(8, 3, 8).transpose(0, 2, 1))
    np.testing.assert_array_equal(bits(multiscale.planar_packet_reconstruct(pages, D4)),
                                  bits(multiscale.planar_packet_reconstruct(table, D4)))
    assert multiscale.planar_stationary_decompose(x, 2, D4).shape == (8, 32)


@pytest.mark.parametrize("side", [1, 2])
def test_the_shapes_that_read_both_ways_are_batches_of_square_tables(side):
    # (R, 2, 2) and (R, 1, 1): batches of R depth-0 tables of 2 x 2 (1 x 1) images, as before
    # rectangles were taken, not the tables of an R x 2 (R x 1) image.
    t = signal((4, side, side), 7)
    np.testing.assert_array_equal(bits(multiscale.planar_packet_reconstruct(t, D4)), bits(t))
    assert len(multiscale.best_basis(t, "entropy")[1]) == 4


def test_rejections():
    with pytest.raises(ValueError, match="planar_packet_decompose requires D <= log_2 of the "
                                         "shorter side") as e:
        multiscale.planar_packet_decompose(np.zeros((4, 16)), 3, D4)
    assert e.value.identifier == "multiscale:planar_packet_decompose:level"
    with pytest.raises(ValueError, match="planar_packet_decompose requires a square array"):
        multiscale.planar_packet_decompose(np.zeros((4, 6)), 1, D4)
    with pytest.raises(ValueError, match=r"requires a table of R x C x \(3D \+ 1\) values") as e:
        multiscale.planar_stationary_reconstruct(np.zeros((4, 16, 2)), D4)
    assert e.value.identifier == "multiscale:planar_stationary_reconstruct:shape"
    with pytest.raises(ValueError, match="best_basis requires D <= log_2 of the shorter side"):
        multiscale.best_basis(np.zeros((4, 16, 4)), "entropy")
