"""How the module takes arrays: any memory order is read as its values, wrong types and shapes
raise TypeError or ValueError without a crash, and threads may run transforms at once."""

import os
import re
import subprocess
import sys
import threading

import numpy as np
import pytest

import multiscale
from conftest import signal

H = multiscale.orthonormal_filter("daub6")


# (what was passed, the class, the text after "ortho_decompose requires ").
REFUSED_SIGNALS = [
    (np.ones(16, dtype=complex), TypeError,
     "real double input: got a complex128 array for x; pass its real and imaginary parts"),
    (np.array(["a"] * 16), TypeError, "real double input: got a str32 array for x; pass float64"),
    (np.array([None] * 16), TypeError, "real double input: got an object array for x; pass float64"),
    (None, TypeError, "real double input: got NoneType for x; pass float64"),
    (np.array(3.0), ValueError, "an array of signals \\(got a number\\)"),
]


@pytest.mark.parametrize("bad, error, text", REFUSED_SIGNALS,
                         ids=["complex", "text", "objects", "None", "0-D"])
def test_signals_that_are_no_real_numbers_are_refused_naming_what_was_passed(bad, error, text):
    with pytest.raises(error, match="^ortho_decompose requires " + text) as raised:
        multiscale.ortho_decompose(bad, 1, H)
    assert isinstance(raised.value, multiscale.MultiscaleError)
    reason = "type" if error is TypeError else "shape"
    assert raised.value.identifier == "multiscale:ortho_decompose:" + reason


# Integers, booleans and other floats are converted as np.asarray(x, float) converts them.
CONVERTED = [np.arange(16), np.arange(16, dtype=np.uint8), np.arange(16) % 2 == 0,
             np.arange(16, dtype=np.float32), np.arange(16, dtype=">f8"), list(range(16)),
             np.arange(32).reshape(2, 16)[:, ::1].astype(np.int16)]


@pytest.mark.parametrize("x", CONVERTED, ids=lambda x: str(np.asarray(x).dtype))
def test_real_numbers_of_any_dtype_are_read_as_float64(x):
    expected = multiscale.ortho_decompose(np.asarray(x, dtype=float), 2, H)
    got = multiscale.ortho_decompose(x, 2, H)
    assert got.dtype == np.float64
    np.testing.assert_array_equal(got, expected)
    np.testing.assert_array_equal(multiscale.ortho_decompose(np.ones(16), 2, np.asarray(H * 4, int)),
                                  multiscale.ortho_decompose(np.ones(16), 2, np.asarray(H * 4, int).astype(float)))


@pytest.mark.parametrize("level, wavelet, text", [
    ("2", H, "real double input: got str for level; pass a number$"),
    (None, H, "real double input: got NoneType for level; pass a number$"),
    ([], H, "real double input: got list for level; pass a number$"),
    (1, np.ones(4, dtype=complex), "real double input: got a complex128 array for wavelet"),
    (1, "db42", "a wavelet name the filter bank holds or an array of taps \\(got 'db42'"),
    (1, "bior4.4", "an orthonormal filter \\(got 'bior4.4', a symmetric biorthogonal pair"),
    (1, np.ones((2, 2, 2)), "a vector of taps for wavelet \\(got a 3-D array\\)"),
], ids=["text level", "None level", "list level", "complex filter", "unknown name",
        "pair for a filter", "3-D filter"])
def test_bad_level_or_wavelet_is_refused_naming_the_parameter(level, wavelet, text):
    with pytest.raises(multiscale.MultiscaleError, match="^ortho_decompose requires " + text) as raised:
        multiscale.ortho_decompose(signal(16, 1), level, wavelet)
    assert raised.value.identifier.startswith("multiscale:ortho_decompose:")
    assert isinstance(raised.value, TypeError if "real double" in text else ValueError)


@pytest.mark.parametrize("call, error, identifier, text", [
    (lambda: multiscale.symmetric_decompose(np.ones(16), 1, "bior2.2", np.ones(3)), ValueError,
     "symmetric_decompose:wavelet", "no dual filter when the wavelet names a pair"),
    (lambda: multiscale.symmetric_decompose(np.ones(16), 1, np.ones(3)), TypeError,
     "symmetric_decompose:wavelet", "the dual filter when the wavelet is given as taps"),
    (lambda: multiscale.symmetric_decompose(np.ones(16), 1, "db4"), ValueError,
     "symmetric_decompose:wavelet", "a symmetric biorthogonal pair \\(got 'db4', an orthonormal"),
    (lambda: multiscale.ortho_decompose(np.ones(16), 1, H, axis=1), ValueError,
     "ortho_decompose:axis", "axis within -1 .. 0 for a 1-D array \\(got 1\\)"),
    (lambda: multiscale.ortho_decompose(np.ones(16), 1, H, axis=1.0), TypeError,
     "ortho_decompose:axis", "an integer axis \\(got float\\)"),
    (lambda: multiscale.planar_decompose(np.ones((8, 8)), 1, H, axes=(0, -2)), ValueError,
     "planar_decompose:axis", "two different axes"),
    (lambda: multiscale.planar_decompose(np.ones((8, 8)), 1, H, axes=0), TypeError,
     "planar_decompose:axis", "axes as a pair of integers"),
    (lambda: multiscale.planar_decompose(np.ones(8), 1, H), ValueError,
     "planar_decompose:shape", "an image of two dimensions or a batch of them \\(got a 1-D"),
    (lambda: multiscale.packet_reconstruct(np.ones(8), H), ValueError,
     "packet_reconstruct:shape", "a table of two dimensions, levels then samples"),
    (lambda: multiscale.packet_reconstruct(np.ones((2, 8)), H, axis=0), ValueError,
     "packet_reconstruct:axis", "the samples axis of a table after its levels axis"),
    (lambda: multiscale.wavelist("pairs"), ValueError, "wavelist:kind", "wavelist: kind must be"),
], ids=["pair and dual", "taps without dual", "orthonormal for a pair", "axis out of range",
        "axis not an integer", "same axes", "axes not a pair", "1-D image", "1-D table",
        "table without levels axis", "wavelist kind"])
def test_face_refusals_carry_identifiers(call, error, identifier, text):
    with pytest.raises(error) as raised:
        call()
    assert isinstance(raised.value, multiscale.MultiscaleError)
    assert raised.value.identifier == "multiscale:" + identifier
    assert re.search(text, str(raised.value)), str(raised.value)


def test_out_of_memory_while_reordering_an_input_raises_memory_error():
    # A C-order image of 512 MiB needs a column-major copy that a bounded address space denies.
    script = """
import resource, numpy as np, multiscale
x = np.ones((8192, 8192))
soft, hard = resource.getrlimit(resource.RLIMIT_AS)
with open("/proc/self/status") as f:
    vm = [int(l.split()[1]) * 1024 for l in f if l.startswith("VmSize")][0]
resource.setrlimit(resource.RLIMIT_AS, (vm + (256 << 20), hard))
try:
    multiscale.planar_decompose(x, 1, [0.5 ** 0.5] * 2)
except MemoryError as e:
    print(e.identifier, e)
"""
    env = dict(os.environ)
    out = subprocess.run([sys.executable, "-c", script], env=env, capture_output=True, text=True,
                         timeout=120)
    assert out.stdout.strip() == ("multiscale:planar_decompose:memory planar_decompose failed "
                                  "to allocate memory (536870912 bytes)"), out.stderr


@pytest.mark.parametrize("call, error, identifier, text", [
    (lambda: multiscale.orthonormal_filter("daub78"), ValueError, "orthonormal_filter:name",
     "no filter named 'daub78'; the filters are haar, daub4, .*coiflet102, meyer62; "
     "their aliases are db1, db2, .*coif17, dmey$"),
    (lambda: multiscale.orthonormal_filter(8), TypeError, "orthonormal_filter:type",
     "name must be a string"),
    (lambda: multiscale.biorthogonal_filter("bior3.3"), ValueError, "biorthogonal_filter:name",
     "no filter pair named 'bior3.3'; the pairs are bior2.2, bior2.4, .*rbio6.8$"),
    (lambda: multiscale.biorthogonal_filter(["bior2.2"]), TypeError, "biorthogonal_filter:type",
     "name must be a string"),
], ids=["unknown", "not a string", "unknown pair", "pair not a string"])
def test_filter_bank_refuses_as_in_octave(call, error, identifier, text):
    with pytest.raises(error) as raised:
        call()
    function = identifier.split(":")[0]
    assert raised.value.identifier == "multiscale:" + identifier
    assert re.match("^%s: %s" % (function, text), str(raised.value)), str(raised.value)


def test_views_in_any_order_give_their_values_transformed():
    base = signal((64, 64), 2)
    x = base[::2, 1::4]                  # (32, 16) strided view, neither C nor F contiguous
    expected = multiscale.ortho_decompose(np.ascontiguousarray(x), 2, H)
    for view in (x, np.asfortranarray(x), x.T.copy().T, x[::-1][::-1]):
        np.testing.assert_array_equal(multiscale.ortho_decompose(view, 2, H), expected)
        np.testing.assert_array_equal(multiscale.ortho_decompose(view.T, 2, H, axis=0), expected.T)
    row = base[3, ::2]                   # 1-D strided
    np.testing.assert_array_equal(multiscale.cosine_type2(row), multiscale.cosine_type2(row.copy()))
    # A read-only array and a list are read as well; the input is never written.
    frozen = signal(32, 3)
    frozen.setflags(write=False)
    before = frozen.copy()
    np.testing.assert_array_equal(multiscale.cosine_type4(frozen), multiscale.cosine_type4(list(frozen)))
    np.testing.assert_array_equal(frozen, before)


def test_results_are_new_arrays_in_the_inputs_axes():
    x = signal((4, 16), 4)
    wc = multiscale.ortho_decompose(x, 1, H)
    assert wc.flags.c_contiguous and wc.flags.owndata and wc.flags.writeable
    assert not np.shares_memory(wc, x)
    # Along another axis the result has the input's axes, each signal contiguous in memory.
    down = multiscale.ortho_decompose(x.T, 1, H, axis=0)
    assert down.shape == (16, 4) and down.flags.f_contiguous and down.flags.owndata
    np.testing.assert_array_equal(down, wc.T)
    table = multiscale.packet_decompose(x[0], 3, H)
    assert table.shape == (4, 16) and table.flags.c_contiguous


# (function, arguments after the data, one signal's shape, what one result's axes become).
BATCHED = [
    ("ortho_decompose", (2, H), (16,)),
    ("decimate_coarse", (H,), (16,)),
    ("pyramid_decompose", (1, 2), (9,)),
    ("linear_triadic_predict", (2,), (4,)),
    ("cosine_type4", (), (8,)),
    ("packet_decompose", (2, H), (16,)),
    ("stationary_decompose", (1, H), (8,)),
    ("packet_reconstruct", (H,), (3, 16)),
    ("cospacket_reconstruct", (), (2, 8)),
    ("planar_decompose", (1, H), (8, 8)),
]


@pytest.mark.parametrize("name, args, one", BATCHED, ids=[c[0] for c in BATCHED])
@pytest.mark.parametrize("batch, where", [((5,), "before"), ((2, 3), "before"), ((3,), "after"),
                                          ((2,), "between"), ((0,), "before")])
def test_a_batch_along_any_axes_is_each_signal_alone(name, args, one, batch, where):
    function = getattr(multiscale, name)
    images = name.startswith("planar")
    tables = name.endswith("_reconstruct") and not images
    k = len(one)
    if where == "before":
        shape, core = batch + one, tuple(range(len(batch), len(batch) + k))
    elif where == "after":
        shape, core = one + batch, tuple(range(k))
    else:
        shape, core = one[:1] + batch + one[1:], (0,) + tuple(range(1 + len(batch), len(batch) + k))
    if where == "between" and not images:
        pytest.skip("only an image's axes may lie apart")
    # The batch in a C-order array with the signal's axes where they are said to be.
    x = np.moveaxis(signal(batch + one, 7), range(len(batch), len(batch) + k), core)
    assert x.shape == shape
    keywords = {"axes": core} if images else {"axis": core[-1]}
    got = function(x, *args, **keywords)
    singles = np.moveaxis(x, core, range(-k, 0)).reshape((-1,) + one)
    results = [function(s, *args) for s in singles]
    if not results:
        assert got.size == 0
        return
    r = results[0].ndim
    # One result's axes sit where the signal's were: a table's levels just before its samples,
    # a synthesis from a table where its levels were.
    first = core[0]
    places = tuple(range(first, first + r)) if not tables else (first,)
    if images:
        places = core
    moved = np.moveaxis(got, places, range(-r, 0)).reshape((-1,) + results[0].shape)
    for i, (g, e) in enumerate(zip(moved, results)):
        np.testing.assert_array_equal(g.view(np.uint64), e.view(np.uint64), err_msg="signal %d" % i)


def test_a_c_order_batch_is_signals_along_its_rows():
    # Eight signals of 1024, as NumPy users store them: each transformed down to level 3.
    x = signal((8, 1024), 8)
    wc = multiscale.ortho_decompose(x, level=3, wavelet="db4")
    for row, out in zip(x, wc):
        np.testing.assert_array_equal(out, multiscale.ortho_decompose(row, 3, "db4"))
    assert not np.array_equal(wc, x)


def test_signals_of_one_sample_are_each_their_own_signal():
    # A 1 x k matrix would be one signal of k to the plug-ins; here it is k signals of one.
    x = signal((5, 1), 9)
    for function in (multiscale.cosine_type4, multiscale.cosine_type2):
        np.testing.assert_array_equal(function(x)[:, 0], [function(s)[0] for s in x])
    np.testing.assert_array_equal(multiscale.ortho_decompose(x, 0, H), x)


def test_filters_by_name_are_the_banks_taps():
    x = signal((3, 64), 10)
    # db32, sym2, sym3, coif6 and dmey among them: PyWavelets' names a shorter bank refused
    for name in ("db4", "daub8", "sym8", "symmlet16", "coif3", "haar", "db32", "sym2", "sym3",
                 "coif6", "dmey"):
        np.testing.assert_array_equal(multiscale.ortho_decompose(x, 2, name),
                                      multiscale.ortho_decompose(x, 2, multiscale.orthonormal_filter(name)))
    for name in ("bior4.4", "bior5.5", "rbio4.4"):
        h, f = multiscale.biorthogonal_filter(name)
        np.testing.assert_array_equal(multiscale.symmetric_decompose(x, 2, name),
                                      multiscale.symmetric_decompose(x, 2, h, f))
    # The bank's copies are the caller's own: writing one changes no later call.
    mine = multiscale.orthonormal_filter("db4")
    mine[:] = 0
    np.testing.assert_array_equal(multiscale.orthonormal_filter("db4"),
                                  multiscale.orthonormal_filter("daub8"))
    assert multiscale.orthonormal_filter("db4").any()
    names = multiscale.wavelist()
    assert {"db4", "sym8", "coif3", "haar", "bior4.4", "daub8", "db38", "sym2", "coif17", "dmey",
            "rbio2.2", "bior5.5"} <= set(names)
    assert names == multiscale.wavelist("orthonormal") + multiscale.wavelist("biorthogonal")


def test_threads_run_transforms_side_by_side():
    signals = [signal(1 << 14, seed) for seed in range(8)]
    expected = [multiscale.ortho_decompose(s, 0, H) for s in signals]
    got = [None] * len(signals)

    def work(i):
        for _ in range(5):
            got[i] = multiscale.ortho_decompose(signals[i], 0, H)

    threads = [threading.Thread(target=work, args=(i,)) for i in range(len(signals))]
    for t in threads:
        t.start()
    for t in threads:
        t.join()
    for g, e in zip(got, expected):
        np.testing.assert_array_equal(g, e)


def test_kept_tables_and_scratch_follow_each_call():
    # The trigonometric tables and scratch buffers each thread keeps between calls must not
    # carry one call's length or values into the next.
    xs = [signal(n, n) for n in (16, 1024, 2, 16, 1024)]
    first = [multiscale.cosine_type2(x) for x in xs]
    again = [multiscale.cosine_type2(x) for x in reversed(xs)][::-1]
    for a, b in zip(first, again):
        np.testing.assert_array_equal(a, b)
    np.testing.assert_array_equal(multiscale.sine_type3(multiscale.sine_type2(xs[0])), multiscale.sine_type3(
        multiscale.sine_type2(xs[3])))


def test_a_refusal_in_a_later_signal_of_a_batch_names_it_as_one_call_would():
    # The plans of later signals are made with the GIL released; best_basis refuses NaN there.
    tables = multiscale.packet_decompose(signal((3, 16), 11), 2, H)
    tables[2, 1, 5] = np.nan
    with pytest.raises(multiscale.MultiscaleValueError) as raised:
        multiscale.best_basis(tables, "entropy")
    with pytest.raises(ValueError) as alone:
        multiscale.best_basis(tables[2], "entropy")
    assert str(raised.value) == str(alone.value)
    assert raised.value.identifier == alone.value.identifier == "multiscale:best_basis:value"


def test_empty_batches_give_empty_results_of_the_right_shape():
    assert multiscale.ortho_decompose(np.ones((0, 16)), 1, H).shape == (0, 16)
    assert multiscale.packet_decompose(np.ones((2, 0, 16)), 2, H).shape == (2, 0, 3, 16)
    assert multiscale.pyramid_decompose(np.ones((0, 9)), 1, 2).shape == (0, 18)
    pruned, blocks = multiscale.best_basis(np.ones((0, 3, 8)), "entropy")
    assert pruned.shape == (0, 3, 8) and blocks == []
    # The call is still checked: a length the transform refuses is refused for no signals too.
    with pytest.raises(ValueError, match="requires dyadic length"):
        multiscale.ortho_decompose(np.ones((0, 12)), 1, H)


SHRINKAGE_CALLS = [
    ("hard_threshold", lambda x: (x, 2)),
    ("soft_threshold", lambda x: (x, x[:1] * 0 + 1)),
    ("garrote_threshold", lambda x: (x, 1)),
    ("noise_sigma", lambda x: (x,)),
    ("universal_threshold", lambda x: (abs(x), 64)),
    ("sure_threshold", lambda x: (x, 3)),
    ("ortho_denoise", lambda x: (x, 2, multiscale.orthonormal_filter("haar"), "sure")),
    ("stationary_denoise", lambda x: (x, 2, multiscale.orthonormal_filter("haar"))),
]


@pytest.mark.parametrize("name, arguments", SHRINKAGE_CALLS, ids=[c[0] for c in SHRINKAGE_CALLS])
@pytest.mark.parametrize("dtype", [np.int32, np.int8, np.uint16, np.int64, np.float32])
def test_shrinkage_reads_integers_and_float32_as_float64(name, arguments, dtype):
    x = np.array([-3, 1, 2, 7, -8, 0, 5, 4, 9, -1, 0, 2, 3, -6, 1, 1])
    if np.dtype(dtype).kind == "u":
        x = abs(x)
    function = getattr(multiscale, name)
    got = function(*arguments(x.astype(dtype)))
    expected = function(*arguments(x.astype(np.float64)))
    for g, e in zip(got if isinstance(got, tuple) else (got,),
                    expected if isinstance(expected, tuple) else (expected,)):
        np.testing.assert_array_equal(np.asarray(g).view(np.uint64), np.asarray(e).view(np.uint64))


def test_shrinkage_refuses_booleans_and_text():
    with pytest.raises(TypeError) as e:
        multiscale.hard_threshold(np.array([True, False]), 1)
    assert e.value.identifier == "multiscale:hard_threshold:type"
    with pytest.raises(TypeError) as e:
        multiscale.ortho_denoise(np.arange(8.0), "1", multiscale.orthonormal_filter("haar"))
    assert e.value.identifier == "multiscale:ortho_denoise:type"
