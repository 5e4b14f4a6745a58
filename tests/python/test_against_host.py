"""Every function of the module against the same call through our C++ host: the same bits and
shape for accepted calls, the same message as ValueError for rejected ones."""

import warnings

import numpy as np
import pytest

import multiscale
from conftest import PluginError, signal

D4 = multiscale.orthonormal_filter("daub4")
D8 = multiscale.orthonormal_filter("daub8")
HAAR = multiscale.orthonormal_filter("haar")
SYM_H = np.array([-0.125, 0.25, 0.75, 0.25, -0.125])
SYM_F = np.array([0.5, 1.0, 0.5])

# (function, arguments); the host gets the same arguments, numbers as 1 x 1 arrays.
ACCEPTED = [
    ("ortho_decompose", (signal(16, 1), 1.4, D4)),
    ("planar_decompose", (signal((8, 32), 3), 1, D4)),
    ("planar_reconstruct", (np.asfortranarray(signal((16, 4), 3)), 0, D4)),
    ("ortho_decompose", (signal((16, 3), 2), 0, D8)),
    ("ortho_decompose", (signal(8, 3), 2, D8)),
    ("ortho_reconstruct", (signal((16, 2), 4), 7, D4)),
    ("ortho_reconstruct", (signal(32, 5), -3, HAAR)),
    ("planar_decompose", (signal((16, 16), 6), 1, D4)),
    ("planar_reconstruct", (signal((8, 8), 7), 9, D8)),
    ("decimate_coarse", (signal(16, 8), D4)),
    ("decimate_detail", (signal((16, 3), 9), D4)),
    ("interpolate_coarse", (signal((8, 1), 10), D8)),
    ("interpolate_detail", (signal(8, 11), D4)),
    ("symmetric_decompose", (signal((32, 2), 12), 2, SYM_H, SYM_F)),
    ("symmetric_reconstruct", (signal(32, 13), 2, SYM_H, SYM_F)),
    ("stationary_decompose", (signal(32, 14), 2, D4)),
    ("stationary_reconstruct", (signal((16, 3), 15), D4)),
    ("packet_decompose", (signal(32, 16), 3, D8)),
    ("packet_reconstruct", (signal((32, 4), 18), D4)),
    ("cospacket_decompose", (signal(32, 19), 2.5)),
    ("cospacket_decompose", (signal((16, 2), 20), -1)),
    ("cospacket_reconstruct", (signal((32, 3), 21),)),
    ("cosine_type2", (signal(64, 22),)),
    ("cosine_type3", (signal((32, 2), 23),)),
    ("sine_type2", (signal((16, 1), 24),)),
    ("sine_type3", (signal(128, 25),)),
    ("cosine_type4", (signal((16, 3), 27),)),
    ("pyramid_decompose", (signal(27, 28), 1, 2)),
    ("pyramid_decompose", (signal((81, 1), 29), 2.9, 0)),
    ("pyramid_reconstruct", (signal(54, 30), 1, 2)),
    ("nonlinear_triadic_predict", (signal(5, 31), 2)),
    ("average_pyramid_decompose", (signal(81, 33), 2, 2)),
    ("average_pyramid_reconstruct", (signal(55, 34), 1, 0)),
    ("linear_triadic_predict", (signal(6, 35), 2)),
    ("linear_triadic_predict", (signal(6, 36), 1)),
    ("best_basis", (signal((32, 4), 37), "entropy")),
    ("best_basis", (signal((32, 6), 39), "lp", 1)),
    ("best_basis", (signal((8, 1), 40), "threshold", 0.5)),
    ("hard_threshold", (signal((4, 3), 41), 0.5)),
    ("hard_threshold", (signal(6, 42), np.abs(signal(6, 43)))),
    ("soft_threshold", (signal((8, 1), 44), 0.3)),
    ("garrote_threshold", (signal(16, 45), 0.2)),
    ("noise_sigma", (signal((16, 3), 46),)),
    ("noise_sigma", (signal(16, 47),)),
    ("noise_sigma", (signal((3, 5), 48), "values")),
    ("universal_threshold", (np.array([0, 1.5, 2]), 1024)),
    ("universal_threshold", (0.7, 100)),
    ("sure_threshold", (signal(100, 49), 0.4)),
    ("sure_threshold", (signal((50, 1), 50), 0.2, "hybrid")),
    ("ortho_denoise", (signal(64, 51), 2, D8)),
    ("ortho_denoise", (signal((32, 1), 52), 1, D4, "sure", "garrote")),
    ("ortho_denoise", (signal(16, 53), 0, HAAR, None, None, 0.3)),
    ("stationary_denoise", (signal(64, 54), 3, D4, "sure")),
    ("stationary_denoise", (signal((16, 1), 55), 1, HAAR, "universal", "soft", 1)),
    ("stationary_denoise", (signal(8, 56), 3, HAAR)),  # L = J: a warning, y = x
]

REJECTED = [
    ("ortho_decompose", (signal(12, 1), 1, D4)),
    ("ortho_decompose", (signal(16, 1), float("nan"), D4)),
    ("ortho_decompose", (signal(16, 1), 3e9, D4)),
    ("planar_decompose", (signal((8, 12), 1), 1, D4)),
    ("planar_reconstruct", (signal((6, 6), 1), 1, D4)),
    ("decimate_detail", (signal(10, 1), D4)),
    ("stationary_decompose", (signal(16, 1), -1, D4)),
    ("stationary_decompose", (signal(16, 1), 5, D4)),
    ("stationary_reconstruct", (signal((4, 4), 1), D4)),
    ("packet_decompose", (signal(16, 1), 5, D4)),
    ("packet_reconstruct", (np.zeros((8, 0)), D4)),
    ("cospacket_decompose", (signal(16, 1), 31)),
    ("cospacket_reconstruct", (signal((4, 4), 1),)),
    ("cosine_type2", (signal(12, 1),)),
    ("cosine_type4", (np.zeros((8, 0)),)),
    ("pyramid_decompose", (signal(27, 1), 0, 2)),
    ("pyramid_decompose", (signal(27, 1), 4, 2)),
    ("pyramid_decompose", (signal(27, 1), 1, 1)),
    ("pyramid_reconstruct", (signal(50, 1), 1, 2)),
    ("nonlinear_triadic_predict", (signal(2, 1), 2)),
    ("average_pyramid_decompose", (signal(24, 1), 1, 2)),
    ("linear_triadic_predict", (np.zeros((0, 4)), 0)),
    ("best_basis", (signal((12, 3), 1), "entropy")),
    ("best_basis", (signal((8, 2), 1), "l2")),
    ("best_basis", (signal((8, 2), 1), "lp")),
    ("best_basis", (signal((8, 2), 1), "threshold", float("nan"))),
    ("soft_threshold", (signal(4, 1), -1)),
    ("noise_sigma", (signal(6, 1),)),
    ("noise_sigma", (signal(8, 1), "all")),
    ("universal_threshold", (-1, 8)),
    ("sure_threshold", (signal(8, 1), 0)),
    ("sure_threshold", (signal(8, 1), 1, "sure")),
    ("ortho_denoise", (signal(6, 1), 1, D4)),
    ("ortho_denoise", (np.array([1, np.nan, 3, 4]), 1, D4)),
    ("ortho_denoise", (signal(8, 1), 1.5, D4)),
    ("stationary_denoise", (signal(8, 1), 1, D4, "visu")),
    ("stationary_denoise", (signal(8, 1), 1, D4, "sure", "firm")),
    ("stationary_denoise", (signal(8, 1), 1, D4, None, None, -1)),
]


def host_inputs(name, args):
    # The plug-in's third input is not read; the module does not ask for it.
    if name == "cospacket_decompose":
        return args + (0.0,)
    # An option left out is an empty array to the host.
    return tuple(np.zeros((0, 0)) if a is None else a for a in args)


def assert_same_bits(got, expected):
    got = np.asarray(got)
    assert got.reshape(expected.shape, order="F").shape == expected.shape
    np.testing.assert_array_equal(got.reshape(expected.shape, order="F").view(np.uint64),
                                  expected.view(np.uint64))


def case_id(case):
    name, args = case
    return name + "(" + ",".join(str(np.shape(a)) for a in args) + ")"


@pytest.mark.parametrize("case", ACCEPTED, ids=case_id)
def test_same_bits_as_the_host(host, case):
    name, args = case
    expected = host(name, *host_inputs(name, args))
    with warnings.catch_warnings(record=True) as caught:
        warnings.simplefilter("always")
        got = getattr(multiscale, name)(*args)
    # The same warnings as the host gives: a matrix of which only the first column is read.
    assert [(w.message.identifier, str(w.message)) for w in caught] == host.warnings
    # The shrinkage functions of several results return them all.
    if isinstance(got, tuple) and name != "best_basis":
        for g, e in zip(got, host(name, *host_inputs(name, args), outputs=len(got))):
            assert_same_bits(g, e)
        return
    if name == "best_basis":
        pruned, blocks = got
        got = pruned
        np.testing.assert_array_equal(blocks, host(name, *args, outputs=2)[1])
    got = np.asarray(got)  # a float for the results of one value
    # A 1 x k result comes back 1-D unless the 2-D input had that shape.
    assert got.reshape(expected.shape, order="F").shape == expected.shape
    if got.ndim == 1:
        assert expected.shape[0] == 1
    np.testing.assert_array_equal(got.reshape(expected.shape, order="F").view(np.uint64),
                                  expected.view(np.uint64))


@pytest.mark.parametrize("case", REJECTED, ids=case_id)
def test_same_message_as_the_host(host, case):
    name, args = case
    with pytest.raises(PluginError) as expected:
        host(name, *host_inputs(name, args))
    with pytest.raises(ValueError) as got:
        getattr(multiscale, name)(*args)
    assert str(got.value) == str(expected.value)
    assert got.value.identifier == expected.value.identifier


def test_every_plugin_is_a_function():
    root = __file__.rsplit("/tests/", 1)[0]
    import os
    build = os.environ.get("MULTISCALE_BUILD_DIR", os.path.join(root, "build"))
    with open(os.path.join(build, "plugin_list.txt")) as f:
        names = [line.split()[0] for line in f if line.strip()]
    assert names
    missing = [n for n in names if not callable(getattr(multiscale, n, None))]
    assert missing == []
    tested = {name for name, _ in ACCEPTED}
    assert sorted(set(names) - tested) == []
