"""The test signals: the same bits as the Octave function's, and its refusals."""

import os
import shutil
import subprocess

import numpy as np
import pytest

import multiscale

LENGTHS = (1, 7, 1000, 2048)


def test_signals_equal_the_octave_function_bit_for_bit():
    octave = shutil.which("octave-cli")
    build = os.environ.get("MULTISCALE_BUILD_DIR")
    if not (octave and build):
        pytest.skip("needs octave-cli and MULTISCALE_BUILD_DIR")
    script = ("addpath('%s'); for name = classic_signal () for n = [%s] "
              "printf('%%s\\n', strjoin (cellstr (num2hex (classic_signal (name{1}, n)')), ' ')); "
              "end; end" % (os.path.join(build, "mex"), " ".join(map(str, LENGTHS))))
    lines = subprocess.run([octave, "--no-gui", "--norc", "--quiet", "--eval", script],
                           capture_output=True, text=True, check=True).stdout.splitlines()
    expected = iter(lines)
    for name in multiscale.classic_signal():
        for n in LENGTHS:
            words = next(expected).split()
            bits = np.array([int(w, 16) for w in words], dtype=np.uint64)
            got = multiscale.classic_signal(name, n)
            assert got.shape == (n,)
            np.testing.assert_array_equal(got.view(np.uint64), bits, err_msg="%s %d" % (name, n))


@pytest.mark.parametrize("args, error, reason, text", [
    (("chirp", 8), ValueError, "name",
     "no signal named 'chirp'; there are doppler, blocks, bumps, heavisine"),
    (("blocks", 0), ValueError, "length", "requires a length n >= 1"),
    (("blocks", 2.5), ValueError, "length", "requires a length n >= 1"),
    (("blocks", float("inf")), ValueError, "length", "requires a length n >= 1"),
    (("blocks", "8"), TypeError, "type", "requires a numeric length n"),
    ((5, 8), TypeError, "type", "name must be a string"),
    (("blocks",), TypeError, "type", "requires a numeric length n"),
])
def test_refusals_are_the_octave_functions(args, error, reason, text):
    with pytest.raises(error) as raised:
        multiscale.classic_signal(*args)
    assert raised.value.identifier == "multiscale:classic_signal:" + reason
    assert str(raised.value).startswith("classic_signal: " + text)


def test_integer_lengths_give_the_same_signal():
    np.testing.assert_array_equal(multiscale.classic_signal("bumps", np.int32(64)),
                                  multiscale.classic_signal("bumps", 64.0))
