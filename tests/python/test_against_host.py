"""Every function of the module against the same call through our C++ host: the same bits for
accepted calls, the same message and identifier for refused ones. The module takes NumPy's
layout (signals along an axis, any number of batch axes, tables with their levels axis before
the samples axis) and the host Octave's (one signal per column, tables n x (D + 1)); each case
maps one to the other explicitly here."""

import inspect
import os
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

# How each function's first argument and result are laid out (see layout_items).
COLUMNS = {"ortho_decompose", "ortho_reconstruct", "symmetric_decompose", "symmetric_reconstruct",
           "cosine_type2", "cosine_type3", "sine_type2", "sine_type3", "cosine_type4"}
TO_TABLE = {"stationary_decompose", "packet_decompose", "cospacket_decompose"}
FROM_TABLE = {"stationary_reconstruct", "packet_reconstruct", "cospacket_reconstruct"}
IMAGES = {"planar_decompose", "planar_reconstruct", "planar_symmetric_decompose",
          "planar_symmetric_reconstruct", "planar_stationary_decompose",
          "planar_stationary_reconstruct", "planar_packet_decompose", "planar_packet_reconstruct",
          "extend_image", "crop_image"}


def kind_of(name):
    for kind, names in (("to_table", TO_TABLE), ("from_table", FROM_TABLE), ("images", IMAGES),
                        ("tables", {"best_basis"})):
        if name in names:
            return kind
    return "signals"


# (function, arguments in the module's layout, keywords); the host gets the same arguments with
# the first one mapped to Octave's layout, numbers as 1 x 1 arrays.
ACCEPTED = [
    ("ortho_decompose", (signal(16, 1), 1.4, D4), {}),
    ("ortho_decompose", (signal((3, 16), 2), 0, D8), {}),
    ("ortho_decompose", (signal((16, 3), 2), 0, D8), {"axis": 0}),
    ("ortho_decompose", (np.asfortranarray(signal((2, 3, 8), 3)), 2, "db4"), {}),
    ("ortho_decompose", (signal((4, 1), 3), 0, D4), {}),            # signals of one sample
    ("ortho_reconstruct", (signal((2, 16), 4), 7, D4), {}),
    ("ortho_reconstruct", (signal(32, 5), -3, "haar"), {}),
    ("ortho_reconstruct", (signal((3, 32, 2), 5), 2, D4), {"axis": 1}),
    ("planar_decompose", (signal((16, 16), 6), 1, D4), {}),
    ("planar_decompose", (signal((8, 32), 3), 1, D4), {}),
    ("planar_reconstruct", (signal((16, 4), 3), 0, D4), {}),
    ("planar_decompose", (signal((2, 16, 16), 6), 2, "db2"), {}),
    ("planar_decompose", (signal((8, 3, 8), 6), 1, D8), {"axes": (0, 2)}),
    ("planar_reconstruct", (signal((8, 8), 7), 9, D8), {}),
    ("planar_reconstruct", (signal((8, 8, 2), 7), 1, D4), {"axes": (1, 0)}),
    ("decimate_coarse", (signal(16, 8), D4), {}),
    ("decimate_detail", (signal((3, 16), 9), D4), {}),
    ("interpolate_coarse", (signal((8, 2), 10), D8), {"axis": 0}),
    ("interpolate_detail", (signal(8, 11), D4), {}),
    ("symmetric_decompose", (signal((2, 32), 12), 2, SYM_H, SYM_F), {}),
    ("symmetric_decompose", (signal(32, 12), 2, "bior2.2"), {}),
    ("symmetric_reconstruct", (signal(32, 13), 2, SYM_H, SYM_F), {}),
    ("planar_symmetric_decompose", (signal((16, 16), 41), 1.5, SYM_H, SYM_F), {}),
    ("planar_symmetric_decompose", (signal((2, 8, 8), 43), 1, "bior4.4"), {}),
    ("planar_symmetric_reconstruct", (signal((8, 8), 42), -2, SYM_H, SYM_F), {}),
    ("planar_symmetric_decompose", (signal((8, 32), 46), 1, SYM_H, SYM_F), {}),
    ("planar_symmetric_reconstruct", (signal((2, 16, 4), 47), 0, "bior4.4"), {}),
    ("stationary_decompose", (signal(32, 14), 2, D4), {}),
    ("stationary_decompose", (signal((32, 2), 14), 3, D4), {"axis": 0}),
    ("stationary_reconstruct", (signal((3, 16), 15), D4), {}),
    ("planar_stationary_decompose", (signal((16, 16), 41), 2, D4), {}),
    ("planar_stationary_decompose", (signal((2, 8, 8), 44), 1, "db2"), {}),
    ("planar_stationary_reconstruct", (signal((8, 56), 42), D8), {}),
    ("stationary_reconstruct", (signal((2, 3, 16), 15), "db2"), {}),
    ("packet_decompose", (signal(32, 16), 3, D8), {}),
    ("packet_decompose", (signal((3, 2, 16), 17), 2, D4), {}),
    ("packet_reconstruct", (signal((4, 32), 18), D4), {}),
    ("planar_packet_decompose", (signal((16, 16), 41), 2, D8), {}),
    ("planar_packet_decompose", (signal((32, 32), 42), 4.6, D4), {}),
    ("planar_packet_decompose", (signal((2, 8, 8), 45), 1, "db2"), {}),
    ("planar_packet_reconstruct", (signal((16, 48), 43), D4), {}),
    ("packet_reconstruct", (signal((3, 16, 2), 18), D4), {"axis": 1}),
    ("cospacket_decompose", (signal(32, 19), 2.5), {}),
    ("cospacket_decompose", (signal((2, 16), 20), -1), {}),
    ("cospacket_reconstruct", (signal((3, 32), 21),), {}),
    ("cosine_type2", (signal(64, 22),), {}),
    ("cosine_type3", (signal((2, 32), 23),), {}),
    ("sine_type2", (signal((16, 1), 24),), {"axis": 0}),
    ("sine_type3", (signal(128, 25),), {}),
    ("cosine_type4", (signal((3, 16), 27),), {}),
    ("cosine_type4", (signal((16, 3), 27),), {"axis": -2}),
    ("pyramid_decompose", (signal(27, 28), 1, 2), {}),
    ("pyramid_decompose", (signal((2, 81), 29), 2.9, 0), {}),
    ("pyramid_reconstruct", (signal(54, 30), 1, 2), {}),
    ("pyramid_reconstruct", (signal((55, 2), 30), 1, 2), {"axis": 0}),
    ("nonlinear_triadic_predict", (signal(5, 31), 2), {}),
    ("average_pyramid_decompose", (signal(81, 33), 2, 2), {}),
    ("average_pyramid_reconstruct", (signal((2, 55), 34), 1, 0), {}),
    ("linear_triadic_predict", (signal(6, 35), 2), {}),
    ("linear_triadic_predict", (signal((2, 6), 36), 1), {}),
    ("best_basis", (signal((4, 32), 37), "entropy"), {}),
    ("best_basis", (signal((6, 32), 39), "lp", 1), {}),
    ("best_basis", (signal((1, 8), 40), "threshold", 0.5), {}),
    ("best_basis", (signal((2, 3, 16), 41), "log_energy"), {}),
    ("extend_signal", (signal(1000, 46), "symmetric"), {}),
    ("extend_signal", (signal((3, 13), 47), "antireflect", 2), {}),
    ("extend_signal", (signal((13, 2), 48), "smooth"), {"axis": 0}),
    ("extend_image", (signal((5, 7), 49), "reflect"), {}),
    ("extend_image", (signal((2, 6, 3), 50), "periodic", 1), {}),
    ("crop_signal", (signal((2, 16), 51), 11), {}),
    ("crop_image", (signal((8, 16), 52), (5, 9)), {}),
]

REJECTED = [
    ("ortho_decompose", (signal(12, 1), 1, D4), {}),
    ("ortho_decompose", (signal((3, 12), 1), 1, D4), {}),
    ("ortho_decompose", (signal(16, 1), float("nan"), D4), {}),
    ("ortho_decompose", (signal(16, 1), 3e9, D4), {}),
    ("planar_decompose", (signal((8, 12), 1), 1, D4), {}),
    ("planar_reconstruct", (signal((6, 6), 1), 1, D4), {}),
    ("planar_symmetric_decompose", (signal((8, 12), 1), 1, SYM_H, SYM_F), {}),
    ("planar_symmetric_reconstruct", (signal((6, 6), 1), 1, SYM_H, SYM_F), {}),
    ("decimate_detail", (signal(10, 1), D4), {}),
    ("stationary_decompose", (signal(16, 1), -1, D4), {}),
    ("stationary_decompose", (signal(16, 1), 5, D4), {}),
    ("stationary_reconstruct", (signal((4, 4), 1), D4), {}),
    ("planar_stationary_decompose", (signal((8, 16), 1), -1, D4), {}),
    ("planar_stationary_decompose", (signal((8, 8), 1), -1, D4), {}),
    ("planar_stationary_reconstruct", (signal((4, 8), 1), D4), {}),
    ("packet_decompose", (signal(16, 1), 5, D4), {}),
    ("packet_reconstruct", (np.zeros((0, 8)), D4), {}),
    ("planar_packet_decompose", (signal((8, 8), 1), 4, D4), {}),
    ("planar_packet_reconstruct", (signal((8, 12), 1), D4), {}),
    ("cospacket_decompose", (signal(16, 1), 31), {}),
    ("cospacket_reconstruct", (signal((4, 4), 1),), {}),
    ("cosine_type2", (signal(12, 1),), {}),
    ("cosine_type4", (signal((2, 6), 1),), {}),
    ("pyramid_decompose", (signal(27, 1), 0, 2), {}),
    ("pyramid_decompose", (signal(27, 1), 4, 2), {}),
    ("pyramid_decompose", (signal(27, 1), 1, 1), {}),
    ("pyramid_reconstruct", (signal(50, 1), 1, 2), {}),
    ("nonlinear_triadic_predict", (signal(2, 1), 2), {}),
    ("average_pyramid_decompose", (signal(24, 1), 1, 2), {}),
    ("best_basis", (signal((3, 12), 1), "entropy"), {}),
    ("best_basis", (signal((2, 8), 1), "l2"), {}),
    ("best_basis", (signal((2, 8), 1), "lp"), {}),
    ("best_basis", (signal((2, 8), 1), "threshold", float("nan")), {}),
    ("extend_signal", (signal(5, 1), "periodization"), {}),
    ("extend_signal", (signal(5, 1), "zero", -1), {}),
    ("crop_signal", (signal(5, 1), 6), {}),
    ("crop_image", (signal((4, 4), 1), (5, 4)), {}),
]


def core_axes(kind, ndim, keywords):
    """The axes of one signal (table, image) in the module's layout, as the host reads its
    matrix: (samples,), (levels, samples) or (rows, columns)."""
    if kind == "images":
        return tuple(a % ndim for a in keywords.get("axes", (-2, -1)))
    a = keywords.get("axis", -1) % ndim
    return (a - 1, a) if kind in ("from_table", "tables") else (a,)


def layout_items(array, axes):
    """Every item of a batch in the host's layout: a signal as an n x 1 column, a table with its
    levels axis first as the n x (D + 1) matrix, an image as its rows x columns matrix."""
    moved = np.moveaxis(array, axes, range(-len(axes), 0))
    core = moved.shape[moved.ndim - len(axes):]
    items = moved.reshape((int(np.prod(moved.shape[:moved.ndim - len(axes)])),) + core)
    if len(axes) == 1:
        return [item[:, None] for item in items]
    return list(items)


def result_axes(kind, ndim, keywords):
    # Where one result's axes lie in the module's result (the input had ndim axes).
    if kind == "images":
        return core_axes(kind, ndim, keywords)
    a = keywords.get("axis", -1) % ndim
    return {"signals": (a,), "to_table": (a, a + 1), "from_table": (a - 1,),
            "tables": (a - 1, a)}[kind]


def as_host_matrix(kind, item):
    # Tables cross as their transpose, n x (D + 1); signals and images as they are.
    return item.T if kind in ("from_table", "tables") else item


def host_inputs(name, first, args):
    # The plug-in's third input is not read; the module does not ask for it.
    inputs = (first,) + tuple(args[1:])
    return inputs + (0.0,) if name == "cospacket_decompose" else inputs


def host_arguments(args):
    # Filters given by name cross as their taps, pairs as both.
    out = []
    for a in args:
        if isinstance(a, str) and a in multiscale.wavelist("orthonormal"):
            out.append(multiscale.orthonormal_filter(a))
        elif isinstance(a, str) and a in multiscale.wavelist("biorthogonal"):
            out.extend(multiscale.biorthogonal_filter(a))
        else:
            out.append(a)
    return tuple(out)


def case_id(case):
    name, args, keywords = case
    return name + "(" + ",".join(str(np.shape(a)) for a in args) + ("," + str(keywords) if keywords else "") + ")"


def bits(a):
    return np.ascontiguousarray(a, dtype=float).view(np.uint64)


@pytest.mark.parametrize("case", ACCEPTED, ids=case_id)
def test_same_bits_as_the_host(host, case):
    name, args, keywords = case
    function = getattr(multiscale, name)
    kind = kind_of(name)
    with warnings.catch_warnings():
        warnings.simplefilter("error")
        got = function(*args, **keywords)
        # The same call by the parameters' names, as inspect.signature() gives them.
        by_name = function(**inspect.signature(function).bind(*args, **keywords).arguments)
    blocks = None
    if name == "best_basis":
        (got, blocks), (again, again_blocks) = got, by_name
        np.testing.assert_array_equal(bits(again), bits(got))
    else:
        np.testing.assert_array_equal(bits(by_name), bits(got))
    x = args[0]
    items = [as_host_matrix(kind, i) for i in layout_items(x, core_axes(kind, x.ndim, keywords))]
    results = layout_items(got, result_axes(kind, x.ndim, keywords))
    assert len(results) == len(items)
    rest = host_arguments(args)[1:]
    for k, (item, result) in enumerate(zip(items, results)):
        expected = host(name, *host_inputs(name, item, (None,) + rest))
        assert host.warnings == []
        if kind in ("signals", "from_table"):
            expected = expected.ravel(order="F")[:, None]
        if kind in ("to_table", "tables"):
            result = result.T
        np.testing.assert_array_equal(bits(result), bits(expected),
                                      err_msg="item %d" % k)
        if blocks is not None:
            expected_blocks = host(name, *host_inputs(name, item, (None,) + rest), outputs=2)[1]
            mine = blocks if x.ndim == 2 else blocks[k]
            np.testing.assert_array_equal(mine, expected_blocks)
    if name in COLUMNS and items[0].shape[0] > 1:
        # The whole batch as one matrix of columns, as the face hands it to the plan (signals of
        # one sample would make a row, which the plug-ins read as one signal).
        whole = np.concatenate(items, axis=1)
        expected = host(name, *host_inputs(name, whole, (None,) + rest))
        np.testing.assert_array_equal(bits(np.concatenate(results, axis=1)), bits(expected))


@pytest.mark.parametrize("case", REJECTED, ids=case_id)
def test_same_message_as_the_host(host, case):
    name, args, keywords = case
    kind = kind_of(name)
    x = args[0]
    items = [as_host_matrix(kind, i) for i in layout_items(x, core_axes(kind, x.ndim, keywords))]
    first = np.concatenate(items, axis=1) if name in COLUMNS and x.shape[-1] > 1 else items[0]
    with pytest.raises(PluginError) as expected:
        host(name, *host_inputs(name, first, (None,) + host_arguments(args)[1:]))
    with pytest.raises(multiscale.MultiscaleError) as got:
        getattr(multiscale, name)(*args, **keywords)
    assert isinstance(got.value, ValueError)
    assert str(got.value) == str(expected.value)
    assert got.value.identifier == expected.value.identifier


def test_every_plugin_is_a_function():
    root = __file__.rsplit("/tests/", 1)[0]
    build = os.environ.get("MULTISCALE_BUILD_DIR", os.path.join(root, "build"))
    with open(os.path.join(build, "plugin_list.txt")) as f:
        names = [line.split()[0] for line in f if line.strip()]
    assert names
    missing = [n for n in names if not callable(getattr(multiscale, n, None))]
    assert missing == []
    # The shrinkage plug-ins read their arrays as Octave does: tests/python/test_shrinkage.py.
    from test_shrinkage import ACCEPTED as SHRINKAGE_ACCEPTED
    tested = {name for name, _, _ in ACCEPTED} | {name for name, _ in SHRINKAGE_ACCEPTED}
    assert sorted(set(names) - tested) == []
    laid_out = COLUMNS | TO_TABLE | FROM_TABLE | IMAGES | {"best_basis"}
    # Every plug-in not named above is one of signals: one result signal per signal.
    assert laid_out <= set(names)


def test_best_basis_of_a_planar_table_is_the_hosts(host):
    # A two-dimensional packet table along the last two axes, searched as a quadtree.
    table = signal((16, 64), 44)
    pruned, blocks = multiscale.best_basis(table, "log_energy")
    expected, expected_blocks = host("best_basis", table, "log_energy", outputs=2)
    np.testing.assert_array_equal(pruned.view(np.uint64), expected.view(np.uint64))
    np.testing.assert_array_equal(blocks, expected_blocks)
    assert blocks.shape[1] == 3
