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


@pytest.mark.parametrize("bad, error", [
    (np.arange(16), TypeError),                        # int64
    (np.arange(16, dtype=np.float32), TypeError),
    (np.ones(16, dtype=complex), TypeError),
    (np.ones(16, dtype=">f8"), TypeError),             # not native byte order
    (np.array(["a"] * 16), TypeError),
    (np.ones((4, 4, 4)), ValueError),                  # three dimensions
    (None, TypeError),
], ids=lambda v: getattr(v, "dtype", v).__str__() + str(np.shape(v)) if not isinstance(v, type) else v.__name__)
def test_bad_signal_raises_with_the_plugin_named(bad, error):
    with pytest.raises(error, match="^ortho_decompose requires") as raised:
        multiscale.ortho_decompose(bad, 1, H)
    reason = "type" if error is TypeError else "shape"
    assert raised.value.identifier == "multiscale:ortho_decompose:" + reason


@pytest.mark.parametrize("level, h, error", [
    ("2", H, TypeError),
    ("abc", H, TypeError),
    (None, H, TypeError),
    ([], H, TypeError),
    (1, np.arange(4), TypeError),
    (1, np.ones(4, dtype=complex), TypeError),
])
def test_bad_level_or_filter_raises_with_the_plugins_type_message(level, h, error):
    with pytest.raises(error, match="^ortho_decompose requires real double input$") as raised:
        multiscale.ortho_decompose(signal(16, 1), level, h)
    assert raised.value.identifier == "multiscale:ortho_decompose:type"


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
    (lambda: multiscale.orthonormal_filter("daub42"), ValueError, "orthonormal_filter:name",
     "no filter named 'daub42'; the filters are haar, daub4, .*coiflet30; "
     "their aliases are db1, db2, .*coif5$"),
    (lambda: multiscale.orthonormal_filter(8), TypeError, "orthonormal_filter:type",
     "name must be a string"),
    (lambda: multiscale.biorthogonal_filter("bior3.3"), ValueError, "biorthogonal_filter:name",
     "no filter pair named 'bior3.3'; the pairs are bior2.2, bior2.4, .*bior6.8$"),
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
    expected = multiscale.ortho_decompose(np.asfortranarray(x), 2, H)
    for view in (x, np.ascontiguousarray(x), x.T.copy().T, x[::-1][::-1]):
        np.testing.assert_array_equal(multiscale.ortho_decompose(view, 2, H), expected)
    row = base[3, ::2]                   # 1-D strided
    np.testing.assert_array_equal(multiscale.cosine_type2(row), multiscale.cosine_type2(row.copy()))
    # A read-only array and a list are read as well; the input is never written.
    frozen = signal(32, 3)
    frozen.setflags(write=False)
    before = frozen.copy()
    np.testing.assert_array_equal(multiscale.cosine_type4(frozen), multiscale.cosine_type4(list(frozen)))
    np.testing.assert_array_equal(frozen, before)


def test_results_are_new_column_major_arrays():
    x = signal((16, 4), 4)
    wc = multiscale.ortho_decompose(x, 1, H)
    assert wc.flags.f_contiguous and wc.flags.owndata and wc.flags.writeable
    assert not np.shares_memory(wc, x)
    table = multiscale.packet_decompose(x[:, 0], 3, H)
    assert table.shape == (16, 4) and table.flags.f_contiguous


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


@pytest.mark.parametrize("name", ["ortho_decompose", "cosine_type2"])
def test_transforms_refuse_integers(name):
    args = (np.arange(8, dtype=np.int32), 1, multiscale.orthonormal_filter("haar"))
    with pytest.raises(TypeError, match="requires real double input"):
        getattr(multiscale, name)(*args[:3 if name == "ortho_decompose" else 1])


def test_shrinkage_refuses_booleans_and_text():
    with pytest.raises(TypeError) as e:
        multiscale.hard_threshold(np.array([True, False]), 1)
    assert e.value.identifier == "multiscale:hard_threshold:type"
    with pytest.raises(TypeError) as e:
        multiscale.ortho_denoise(np.arange(8.0), "1", multiscale.orthonormal_filter("haar"))
    assert e.value.identifier == "multiscale:ortho_denoise:type"
