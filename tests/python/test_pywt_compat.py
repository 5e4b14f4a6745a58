"""multiscale.pywt_compat against PyWavelets itself: the same numbers for mode='periodization' on
dyadic lengths, over every wavelet both name, levels, axes and batch shapes; the refusals."""

import doctest
import warnings

import numpy as np
import pytest
import pywt

import multiscale
import multiscale.pywt_compat as compat

RELATIVE = 1e-12  # the mapping adds no arithmetic: only the transforms' own rounding differs


def bank_taps_differ(name):
    # How far PyWavelets' taps lie from the bank's (its sym taps are off by up to 1.5e-11).
    return max(np.max(np.abs(np.subtract(a, b))) for a, b in
               zip(compat.Wavelet(name).filter_bank, pywt.Wavelet(name).filter_bank))


def leaves(tree):
    if isinstance(tree, (list, tuple)):
        return [a for t in tree for a in leaves(t)]
    return [np.asarray(tree)]


def assert_same(ours, theirs, slack=0.0):
    # Coefficient trees of the same structure, shapes and dtypes, equal to RELATIVE (plus slack
    # for differing taps) of the largest value of the whole tree.
    assert isinstance(ours, (list, tuple)) == isinstance(theirs, (list, tuple))
    if isinstance(theirs, (list, tuple)):
        assert len(ours) == len(theirs)
        for a, b in zip(ours, theirs):
            assert isinstance(a, (list, tuple)) == isinstance(b, (list, tuple))
    a, b = leaves(ours), leaves(theirs)
    assert [(x.shape, x.dtype) for x in a] == [(y.shape, y.dtype) for y in b]
    scale = max([np.max(np.abs(y), initial=0.0) for y in b] + [1e-300])
    error = max([np.max(np.abs(x - y), initial=0.0) for x, y in zip(a, b)] + [0.0]) / scale
    assert error <= RELATIVE + slack, error


SHARED = [n for n in compat.wavelist() if n in pywt.wavelist(kind="discrete")]
ORTHOGONAL = [n for n in SHARED if compat.Wavelet(n).orthogonal]


def pywt_bank(name):
    # PyWavelets' own taps as a custom wavelet of both libraries: the mapping compared alone.
    bank = pywt.Wavelet(name).filter_bank
    return compat.Wavelet(name + "-taps", filter_bank=bank), pywt.Wavelet(name + "-taps",
                                                                          filter_bank=bank)


def test_every_shared_name_is_taken_and_the_list_grows_with_the_bank():
    assert {"haar", "db1", "db4", "sym8", "coif3", "bior4.4", "rbio2.2"} <= set(SHARED)
    held = set(multiscale.wavelist())
    assert all(n in held or n.replace("rbio", "bior") in held for n in compat.wavelist())


@pytest.mark.parametrize("name", SHARED)
def test_wavelet_attributes_and_filters_match(name):
    ours, theirs = compat.Wavelet(name), pywt.Wavelet(name)
    for attribute in ("name", "dec_len", "rec_len", "orthogonal", "biorthogonal", "family_name",
                      "short_family_name", "symmetry"):
        assert getattr(ours, attribute) == getattr(theirs, attribute), attribute
    slack = 2e-11
    for a, b in zip(ours.filter_bank, theirs.filter_bank):
        assert isinstance(a, list) and len(a) == len(b)
        np.testing.assert_allclose(a, b, rtol=0, atol=slack)
    np.testing.assert_allclose(np.concatenate(ours.inverse_filter_bank),
                               np.concatenate(theirs.inverse_filter_bank), rtol=0, atol=slack)
    assert compat.dwt_max_level(1000, name) == pywt.dwt_max_level(1000, name)


@pytest.mark.parametrize("name", SHARED)
def test_wavedec_and_waverec_match_over_levels(name):
    x = np.random.default_rng(1).standard_normal(256)
    w, p = pywt_bank(name)
    for level in range(0, 9):
        with warnings.catch_warnings():
            warnings.simplefilter("ignore")  # levels past dwt_max_level warn in both
            theirs = pywt.wavedec(x, p, mode="periodization", level=level)
            ours = compat.wavedec(x, w, mode="periodization", level=level)
            named = compat.wavedec(x, name, mode="periodization", level=level)
        assert_same(ours, theirs)
        assert_same(named, pywt.wavedec(x, name, mode="periodization", level=level),
                    slack=100 * bank_taps_differ(name))
        # Changed coefficients too: the synthesis is PyWavelets' for any input, not just its own.
        changed = [c * (1 + i) for i, c in enumerate(theirs)]
        assert_same(compat.waverec(changed, w, mode="periodization"),
                    pywt.waverec(changed, p, mode="periodization"))


BATCHES = [  # (shape, axis)
    ((8, 64), -1),
    ((64, 8), 0),
    ((3, 32, 5), 1),
    ((2, 3, 16), -1),
    ((16,), 0),
]


@pytest.mark.parametrize("shape, axis", BATCHES)
@pytest.mark.parametrize("name", ["haar", "db4", "sym5", "bior2.4", "rbio4.4"])
def test_batches_along_any_axis(shape, axis, name):
    x = np.random.default_rng(2).standard_normal(shape)
    w, p = pywt_bank(name)
    level = 2
    theirs = pywt.wavedec(x, p, mode="periodization", level=level, axis=axis)
    ours = compat.wavedec(x, w, mode="periodization", level=level, axis=axis)
    assert_same(ours, theirs)
    assert_same(compat.waverec(ours, w, mode="periodization", axis=axis),
                pywt.waverec(theirs, p, mode="periodization", axis=axis))
    assert_same(compat.dwt(x, w, "periodization", axis=axis),
                pywt.dwt(x, p, "periodization", axis=axis))
    cA, cD = pywt.dwt(x, p, "periodization", axis=axis)
    for a, d in ((cA, cD), (None, cD), (cA, None)):
        assert_same(compat.idwt(a, d, w, "periodization", axis=axis),
                    pywt.idwt(a, d, p, "periodization", axis=axis))


IMAGES = [  # (shape, axes, level)
    ((16, 16), (-2, -1), 3),
    ((16, 16), (1, 0), 2),
    ((8, 32), (-2, -1), 3),
    ((4, 16, 16), (-2, -1), 2),
    ((16, 3, 16), (0, 2), 2),
    ((32, 32), (-2, -1), 5),
]


@pytest.mark.parametrize("shape, axes, level", IMAGES)
@pytest.mark.parametrize("name", ["haar", "db2", "sym4", "coif1", "bior2.2", "rbio6.8"])
def test_images_along_any_axes(shape, axes, level, name):
    if name.startswith(("bior", "rbio")) and shape[axes[0]] != shape[axes[1]]:
        pytest.skip("the symmetric pairs take square images")
    x = np.random.default_rng(3).standard_normal(shape)
    w, p = pywt_bank(name)
    with warnings.catch_warnings():
        warnings.simplefilter("ignore")
        theirs = pywt.wavedec2(x, p, mode="periodization", level=level, axes=axes)
        ours = compat.wavedec2(x, w, mode="periodization", level=level, axes=axes)
    assert_same(ours, theirs)
    changed = [theirs[0] * 2] + [tuple(b * (i + 3) for b in bands)
                                 for i, bands in enumerate(theirs[1:])]
    assert_same(compat.waverec2(changed, w, mode="periodization", axes=axes),
                pywt.waverec2(changed, p, mode="periodization", axes=axes))
    one = pywt.dwt2(x, p, "periodization", axes=axes)
    assert_same(compat.dwt2(x, w, "periodization", axes=axes), one)
    assert_same(compat.idwt2(one, w, "periodization", axes=axes),
                pywt.idwt2(one, p, "periodization", axes=axes))


@pytest.mark.parametrize("name", ORTHOGONAL)
def test_swt_and_iswt_match_in_both_layouts(name):
    x = np.random.default_rng(4).standard_normal(64)
    w, p = pywt_bank(name)
    for level in range(1, 7):
        for trim in (False, True):
            for norm in (False, True):
                theirs = pywt.swt(x, p, level=level, trim_approx=trim, norm=norm)
                assert_same(compat.swt(x, w, level=level, trim_approx=trim, norm=norm), theirs)
                # Changed coefficients: both average the two shifts of every stage alike.
                changed = [tuple(c * (i + 2) for c in t) if isinstance(t, tuple) else t * (i + 2)
                           for i, t in enumerate(theirs)]
                assert_same(compat.iswt(changed, w, norm=norm), pywt.iswt(changed, p, norm=norm))
    assert_same(compat.swt(x, name, level=3), pywt.swt(x, name, level=3),
                slack=100 * bank_taps_differ(name))


@pytest.mark.parametrize("n, levels", [(1 << 14, (1, 2, 5, 9)), (128, (3, 7))])
def test_swt_every_level_from_one_table_on_long_and_short_signals(n, levels):
    # Each level's coarse values come from the stages of one table, which long signals split in
    # other ways than short ones (and whose long outputs are written past the caches); a batch
    # of two, both layouts, both scalings.
    x = np.random.default_rng(9).standard_normal((2, n))
    w, p = pywt_bank("db3")
    for level in levels:
        for trim in (False, True):
            assert_same(compat.swt(x, w, level=level, trim_approx=trim, norm=trim),
                        pywt.swt(x, p, level=level, trim_approx=trim, norm=trim))


@pytest.mark.parametrize("call", [
    lambda x: compat.wavedec(x, "db4", mode="periodization"),
    lambda x: compat.waverec(compat.wavedec(x, "db4", mode="periodization"), "db4",
                             mode="periodization"),
    lambda x: compat.swt(x, "db4", level=3),
])
def test_results_kept_stay_as_they_were_while_later_calls_run(call):
    # Results come from blocks that freed results gave back: a block still referenced must never
    # be handed out again (signals long enough for the kept blocks).
    x = np.random.default_rng(6).standard_normal(1 << 16)
    kept = call(x)
    copies = [np.array(a) for a in leaves(kept)]
    for k in range(3):
        call(x * (k + 2))
    assert all(np.array_equal(a, b) for a, b in zip(leaves(kept), copies))


def test_swt_start_level_batches_and_axes():
    x = np.random.default_rng(5).standard_normal((3, 64, 2))
    for start, level in ((1, 3), (2, 4), (0, 6)):
        assert_same(compat.swt(x, "db3", level=level, start_level=start, axis=1),
                    pywt.swt(x, "db3", level=level, start_level=start, axis=1),
                    slack=100 * bank_taps_differ("db3"))
    coeffs = compat.swt(x, "db3", level=4, axis=1)
    y = compat.iswt(coeffs, "db3", axis=1)
    np.testing.assert_allclose(y, x, atol=1e-12)
    for i in range(3):  # PyWavelets' iswt reads one signal at a time
        one = [(a[i, :, 1], d[i, :, 1]) for a, d in coeffs]
        np.testing.assert_allclose(y[i, :, 1], pywt.iswt(one, "db3"), rtol=0, atol=1e-12)
    assert len(compat.swt(x[0, :, 0], "haar")) == pywt.swt_max_level(64) == 6


DTYPES = [np.float32, np.int64, np.complex128, np.bool_]


@pytest.mark.parametrize("dtype", DTYPES)
def test_dtypes_as_pywavelets_returns_them(dtype):
    rng = np.random.default_rng(6)
    x = (rng.standard_normal((4, 32)) * 10).astype(dtype)
    if dtype == np.complex128:
        x = x + 1j * rng.standard_normal((4, 32))
    for ours, theirs in ((compat.wavedec(x, "db2", "periodization", 2),
                          pywt.wavedec(x, "db2", "periodization", 2)),
                         (compat.swt(x, "db2", 2), pywt.swt(x, "db2", 2)),
                         (compat.wavedec2(x, "db2", "periodization", 1),
                          pywt.wavedec2(x, "db2", "periodization", 1))):
        slack = 1e-6 if dtype == np.float32 else 0.0
        assert_same(ours, theirs, slack)
    coeffs = pywt.wavedec(x, "haar", "periodization", 2)
    assert_same(compat.waverec(coeffs, "haar", "periodization"),
                pywt.waverec(coeffs, "haar", "periodization"), 1e-6 if dtype == np.float32 else 0)


THRESHOLDS = [  # (mode, value, substitute)
    ("soft", 2.0, 0), ("hard", 2.0, 0), ("garrote", 2.0, 0), ("garotte", 1.5, 0),
    ("greater", 2.0, 0), ("less", 2.0, 0), ("soft", 2.0, -1.0), ("hard", 2, 7),
    ("garrote", 0.5, 0), ("soft", np.array([1.0, 2.0, 3.0]), 0),
]


@pytest.mark.parametrize("mode, value, substitute", THRESHOLDS)
def test_threshold_matches(mode, value, substitute):
    # Values at the threshold itself show which side of it each rule keeps.
    x = np.array([[-3.0, -2.0, -1.5, 0.0, 1.0, 2.0], [2.5, 4.0, -0.5, 3.0, 2.0, -2.0]])
    data = x[:, :3] if np.ndim(value) else x
    ours = compat.threshold(data, value, mode, substitute)
    theirs = pywt.threshold(data, value, mode, substitute)
    np.testing.assert_allclose(ours, theirs, rtol=1e-15, atol=1e-15)
    assert ours.shape == theirs.shape
    z = data * (1 + 1j)
    if mode not in ("greater", "less"):
        np.testing.assert_allclose(compat.threshold(z, value, mode, substitute),
                                   pywt.threshold(z, value, mode, substitute), rtol=1e-15)


def test_a_zero_threshold_keeps_zeros_where_pywavelets_gives_nan():
    x = np.array([0.0, -1.0, 2.0])
    for mode in ("soft", "garrote"):
        with np.errstate(invalid="ignore"):
            assert np.isnan(pywt.threshold(x, 0.0, mode)[0])
        np.testing.assert_array_equal(compat.threshold(x, 0.0, mode), x)


@pytest.mark.parametrize("size", [1, 2, 7, 8, 9, 1000, 1 << 20])
@pytest.mark.parametrize("filter_len", [2, 3, 8, 20, 62, "db4", "sym5", "bior4.4"])
def test_dwt_max_level(size, filter_len):
    theirs = pywt.dwt_max_level(size, filter_len if isinstance(filter_len, int) else
                                pywt.Wavelet(filter_len))
    assert compat.dwt_max_level(size, filter_len) == theirs


REFUSED = [  # (call, what the message names); each but the custom bank offers the fallback
    (lambda: compat.wavedec(np.ones(64), "db2"), "mode='periodization' only (got mode='symmetric')"),
    (lambda: compat.wavedec(np.ones(64), "db2", "zero"), "(got mode='zero')"),
    (lambda: compat.wavedec(np.ones(48), "db2", "periodization", 2),
     "lengths that are powers of two (got n = 48)"),
    (lambda: compat.wavedec(np.ones(8), "db2", "periodization", 4),
     "levels 0 .. log2(n) (got level 4 for n = 8)"),
    (lambda: compat.dwt2(np.ones((8, 12)), "db2", "periodization"), "8 x 12 images"),
    (lambda: compat.wavedec2(np.ones((8, 16)), "db2", "periodization", 4),
     "levels 0 .. log2 of the shorter side (got level 4 for 8 x 16)"),
    (lambda: compat.wavedec2(np.ones((8, 16)), "bior2.2", "periodization", 1),
     "square images for the biorthogonal wavelets (got 8 x 16)"),
    (lambda: compat.wavedec2(np.ones((8, 8)), ("db2", "haar"), "periodization"),
     "one wavelet for both axes"),
    (lambda: compat.swt(np.ones(48), "db2", 2), "powers of two (got n = 48)"),
    (lambda: compat.swt(np.ones(64), "bior2.2", 2), "orthogonal wavelets (got 'bior2.2'"),
    (lambda: compat.Wavelet("bior3.5"), "the wavelets of multiscale's filter bank"),
    (lambda: compat.Wavelet("x", filter_bank=([1, 1, 0], [0, 1, -1], [1, 1, 0], [0, 1, -1])),
     "quadrature mirrors of even length"),
]


@pytest.mark.parametrize("call, text", REFUSED)
def test_unsupported_calls_name_what_is_supported(call, text):
    with pytest.raises(NotImplementedError) as raised:
        call()
    message = str(raised.value)
    assert text in message, message
    assert ("fallback" in message) != ("filter banks" in message)


def test_fallback_hands_unsupported_calls_to_pywavelets(monkeypatch):
    x = np.random.default_rng(7).standard_normal(48)
    monkeypatch.setattr(compat, "fallback", True)
    assert_same(compat.wavedec(x, "db2", level=2), pywt.wavedec(x, "db2", level=2))
    assert_same(compat.wavedec(x[:32], compat.Wavelet("db2"), "symmetric"),
                pywt.wavedec(x[:32], "db2", "symmetric"))
    w = compat.Wavelet("bior3.5")  # not in the bank: PyWavelets' own
    assert w.dec_len == pywt.Wavelet("bior3.5").dec_len
    assert_same(compat.dwt(x[:32], w, "periodization"), pywt.dwt(x[:32], "bior3.5", "periodization"))
    assert compat.WaveletPacket is pywt.WaveletPacket  # names the module lacks
    # Supported calls still run here.
    assert_same(compat.dwt(x[:32], "db2", "periodization"), pywt.dwt(x[:32], "db2", "periodization"),
                slack=1e-14)


ERRORS = [  # PyWavelets' own errors for calls it refuses too: (call, exception)
    (lambda: compat.wavedec(np.ones(8), "db2", "periodization", -1), ValueError),
    (lambda: compat.wavedec(np.ones(8), "db2", "periodization", 1, axis=1), ValueError),
    (lambda: compat.swt(np.ones(8), "db2", level=0), ValueError),
    (lambda: compat.swt(np.ones(8), "db2", level=4), ValueError),
    (lambda: compat.Wavelet("nonesuch"), ValueError),
    (lambda: compat.waverec([np.ones(4), np.ones(3)], "db2", "periodization"), ValueError),
    (lambda: compat.threshold(np.ones(3), 1, "softer"), ValueError),
    (lambda: compat.wavedec2(np.ones(8), "db2", "periodization"), ValueError),
]


@pytest.mark.parametrize("call, error", ERRORS)
def test_calls_pywavelets_refuses_are_refused_alike(call, error):
    with pytest.raises(error):
        call()


def test_names_the_module_lacks_point_to_the_fallback():
    with pytest.raises(AttributeError, match="fallback = True"):
        compat.wavedecn  # noqa: B018


def test_level_past_the_boundary_limit_warns_as_pywavelets_does():
    with pytest.warns(UserWarning, match="Level value of 6 is too high"):
        compat.wavedec(np.ones(64), "db4", "periodization", level=6)


def test_pywavelets_objects_are_taken():
    x = np.random.default_rng(8).standard_normal(32)
    assert_same(compat.wavedec(x, pywt.Wavelet("db3"), "periodization", 2),
                compat.wavedec(x, "db3", "periodization", 2))


ROLLS = [  # (shape, shift, axis): np.roll of the last two axes of a (count, rows, length) array
    ((2, 3, 8), 3, 2), ((2, 3, 8), -5, 2), ((1, 7, 4), 9, 1), ((3, 5, 2), -1, 1), ((1, 1, 1), 4, 2),
]


@pytest.mark.parametrize("shape, shift, axis", ROLLS)
def test_roll_in_place_is_np_roll(shape, shift, axis):
    a = np.arange(np.prod(shape), dtype=float).reshape(shape)
    expected = np.roll(a, shift, axis)
    multiscale._core._roll_in_place(a, shift, axis)
    np.testing.assert_array_equal(a, expected)
    # A view whose rows lie apart, as a band of a coefficient image does.
    big = np.arange(4 * 10 * 16, dtype=float).reshape(4, 10, 16)
    band = big[1:3, 2:2 + shape[1], 4:4 + shape[2]]
    expected, untouched = np.roll(band, shift, axis), big.copy()
    multiscale._core._roll_in_place(band, shift, axis)
    np.testing.assert_array_equal(band, expected)
    untouched[1:3, 2:2 + shape[1], 4:4 + shape[2]] = expected
    np.testing.assert_array_equal(big, untouched)


def test_module_examples_run():
    finder = doctest.DocTestFinder()
    runner = doctest.DocTestRunner(optionflags=doctest.NORMALIZE_WHITESPACE)
    for test in finder.find(compat, globs=dict(vars(compat), np=np)):
        runner.run(test)
    assert runner.failures == 0
