"""The shrinkage functions against our host: the same plug-ins, read as the Octave call reads its
arrays (a 1-D array is the 1 x n row, a 2-D array rows x cols), bit for bit, warnings and
refusals included."""

import warnings

import numpy as np
import pytest

import multiscale
from conftest import PluginError, signal

D4 = multiscale.orthonormal_filter("daub4")
D8 = multiscale.orthonormal_filter("daub8")
HAAR = multiscale.orthonormal_filter("haar")

ACCEPTED = [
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
    ("ortho_denoise", (signal(100, 57), 2, D8, None, None, None, "mode", "symmetric")),
    ("stationary_denoise", (signal((37, 1), 58), 1, D4, "sure", None, None, "mode", "smooth")),
    ("bayes_threshold", (signal(100, 60), 0.4)),
    ("bayes_threshold", (signal((5, 4), 61), 0)),
    ("ortho_denoise", (signal(64, 62), 2, D4, "bayes", None, "level")),
    ("stationary_denoise", (signal(32, 63), 1, D4, "bayes", "hard", "subband")),
    ("planar_denoise", (signal((16, 32), 64), 1, D4)),
    ("planar_denoise", (signal((16, 16), 65), 1, HAAR, "sure", "garrote", "subband")),
    ("planar_denoise", (signal((4, 8), 66), 3, HAAR)),  # L = J: a warning, y = x
    ("planar_stationary_denoise", (signal((16, 16), 67), 2, D4)),
    ("planar_stationary_denoise", (signal((8, 8), 68), 0, HAAR, "universal", None, 0.5)),
    ("planar_stationary_denoise", (signal((16, 16), 74), 1, D4, "wiener", "hard", "level")),
    ("planar_stationary_denoise", (signal((16, 16), 75), 1, HAAR, "wiener", None, "subband")),
    ("denoise", (signal(64, 69),)),
    ("denoise", (signal((32, 32), 70),)),
]

REJECTED = [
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
    ("ortho_denoise", (signal(6, 1), 1, D4, None, None, None, "mode", "periodization")),
    ("ortho_denoise", (signal(6, 1), 1, D4, None, None, None, "mode", "wrap")),
    ("stationary_denoise", (signal(8, 1), 1, D4, None, None, "all")),
    ("bayes_threshold", (signal(8, 1), -1)),
    ("planar_denoise", (signal((6, 8), 1), 1, D4)),
    ("planar_denoise", (signal((8, 8), 1), 1, D4, "visu")),
    ("planar_stationary_denoise", (signal((8, 16), 1), 1, D4)),
    ("planar_stationary_denoise", (signal((8, 8), 1), 1, D4, "median")),
    ("planar_denoise", (signal((8, 8), 1), 1, D4, "wiener")),
    ("denoise", (signal(6, 1),)),
    ("denoise", (signal((8, 16), 1),)),
]


def host_inputs(args):
    # An option left out crosses as an empty array; numbers and arrays as they are.
    return [np.zeros((0, 0)) if a is None else a for a in args]


def python_call(name, args):
    # The host's ("mode", name) pair ending a denoiser's inputs is the keyword mode here.
    if len(args) == 8 and args[6] == "mode":
        return getattr(multiscale, name)(*args[:6], mode=args[7])
    return getattr(multiscale, name)(*args)


def outputs_of(name):
    return {"sure_threshold": 2, "ortho_denoise": 3, "stationary_denoise": 3,
            "planar_denoise": 3, "planar_stationary_denoise": 3}.get(name, 1)


def case_id(case):
    return case[0] + "(" + ",".join(str(np.shape(a)) for a in case[1]) + ")"


@pytest.mark.parametrize("case", ACCEPTED, ids=case_id)
def test_same_bits_and_warnings_as_the_host(host, case):
    name, args = case
    count = outputs_of(name)
    expected = host(name, *host_inputs(args), outputs=count)
    expected = expected if count > 1 else [expected]
    with warnings.catch_warnings(record=True) as caught:
        warnings.simplefilter("always")
        got = python_call(name, args)
    assert [(w.message.identifier, str(w.message)) for w in caught] == host.warnings
    got = got if isinstance(got, tuple) else (got,)
    for k, (g, e) in enumerate(zip(got, expected)):
        g = np.asarray(g, dtype=float)
        if name == "stationary_denoise" and k == 1:
            g = g.T  # the table comes back (levels, samples); Octave's is its transpose
        assert g.size == e.size
        np.testing.assert_array_equal(g.reshape(e.shape, order="F").view(np.uint64),
                                      e.view(np.uint64))


@pytest.mark.parametrize("case", REJECTED, ids=case_id)
def test_same_message_as_the_host(host, case):
    name, args = case
    with pytest.raises(PluginError) as expected:
        host(name, *host_inputs(args), outputs=outputs_of(name))
    with pytest.raises((ValueError, TypeError)) as got:
        python_call(name, args)
    assert str(got.value) == str(expected.value)
    assert got.value.identifier == expected.value.identifier


def test_denoisers_take_a_filter_by_name():
    x = signal(64, 57)
    for denoise in (multiscale.ortho_denoise, multiscale.stationary_denoise):
        by_name = denoise(x, 2, "db4")
        by_taps = denoise(x, 2, multiscale.orthonormal_filter("db4"))
        for a, b in zip(by_name, by_taps):
            np.testing.assert_array_equal(a, b)


def test_denoise_options_are_the_plug_ins_name_value_pairs(host):
    x, image = signal(64, 71), signal((16, 16), 72)
    cases = [(x, dict(method="ortho")), (x, dict(rule="bayes", sigma="level", wavelet="haar")),
             (x, dict(level=2, kind="soft", sigma=0.5)), (x, dict(wavelet=D4)),
             (image, dict(method="ortho", rule="sure")), (image, dict(level=1, wavelet="daub4")),
             (image, dict(rule="wiener", kind="hard", sigma=0.2))]
    for data, options in cases:
        pairs = [a for name, value in options.items() for a in (name, value)]
        expected = host("denoise", data, *pairs)
        got = multiscale.denoise(data, **options)
        np.testing.assert_array_equal(got.reshape(expected.shape, order="F").view(np.uint64),
                                      expected.view(np.uint64), err_msg=str(options))


def test_image_denoisers_take_colour_pages_and_integer_pixels():
    rng = np.random.default_rng(73)
    grey = rng.random((16, 16))
    colour = np.stack([grey, 0.5 * grey, grey.T], axis=2)
    for denoise in (multiscale.planar_denoise, multiscale.planar_stationary_denoise):
        y, coefficients, t = denoise(colour, 1, "haar")
        assert y.shape == colour.shape and t.shape == (3, 4, 3)
        for k in range(3):
            yk, ck, tk = denoise(np.ascontiguousarray(colour[:, :, k]), 1, "haar")
            np.testing.assert_array_equal(y[:, :, k], yk)
            np.testing.assert_array_equal(coefficients[:, :, k], ck)
            np.testing.assert_array_equal(t[:, :, k], tk)
    pixels = (255 * grey).astype(np.uint8)
    for data in (pixels, pixels.astype(np.uint16)):
        y = multiscale.denoise(data)
        assert y.dtype == np.float64
        np.testing.assert_array_equal(y, multiscale.denoise(data.astype(float)))
    np.testing.assert_array_equal(multiscale.denoise(colour)[:, :, 2],
                                  multiscale.denoise(np.ascontiguousarray(grey.T)))


def test_denoisers_take_any_size_through_a_mode():
    rng = np.random.default_rng(12)
    image = rng.random((30, 45, 3))                      # colour, pages along the last axis
    y = multiscale.denoise(image, method="ortho", mode="symmetric")
    assert y.shape == image.shape
    for k in range(3):
        extended = multiscale.extend_image(image[:, :, k], "symmetric")    # 32 x 64
        expected = multiscale.planar_denoise(extended, 0, "haar")[0]
        np.testing.assert_array_equal(y[:, :, k], multiscale.crop_image(expected, (30, 45)))
    # The translation-invariant one takes both sides to the longer one's power of two.
    z, table, _ = multiscale.planar_stationary_denoise(image[:, :, 0], 3, "haar", mode="reflect")
    assert z.shape == (30, 45) and table.shape == (64, 64 * 10)
    signal = rng.standard_normal(1000)
    np.testing.assert_array_equal(
        multiscale.denoise(signal, mode="smooth"),
        multiscale.crop_signal(multiscale.denoise(multiscale.extend_signal(signal, "smooth")), 1000))
    with pytest.raises(ValueError) as raised:
        multiscale.denoise(image, mode="wrap")
    assert raised.value.identifier == "multiscale:denoise:option"


def test_image_denoisers_give_the_same_bits_for_every_memory_order():
    """A C-order image is read row by row where it lies (the analysis reads across in bands, or a
    copy where it cannot), an F-order one as it is, any other through a copy: the same bits."""
    rng = np.random.default_rng(29)
    calls = [
        (lambda x: multiscale.denoise(x, method="ortho"), rng.random((256, 256))),
        (lambda x: multiscale.denoise(x, method="ortho", rule="sure", wavelet="daub8"),
         rng.random((256, 256))),
        (lambda x: multiscale.denoise(x, method="ortho", mode="symmetric"), rng.random((100, 130))),
        (lambda x: multiscale.denoise(x), rng.random((128, 128))),
        (lambda x: multiscale.planar_denoise(x, 2, "daub4"), rng.random((128, 256))),
        (lambda x: multiscale.planar_denoise(x, 1, "haar", "bayes", "hard", "level"),
         rng.random((256, 256))),
        (lambda x: multiscale.planar_stationary_denoise(x, 3, "haar"), rng.random((64, 64))),
    ]
    for k, (call, image) in enumerate(calls):
        expected = call(np.asfortranarray(image))
        wide = np.zeros((image.shape[0], 2 * image.shape[1]))
        wide[:, ::2] = image
        for data in (np.ascontiguousarray(image), wide[:, ::2]):
            got = call(data)
            for g, e in zip(got if isinstance(got, tuple) else (got,),
                            expected if isinstance(expected, tuple) else (expected,)):
                np.testing.assert_array_equal(g.view(np.uint64), e.view(np.uint64),
                                              err_msg=str(k))
