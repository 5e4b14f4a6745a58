"""Fast multiresolution and time-frequency transforms on NumPy arrays.

NumPy's conventions: every transform of signals reads each signal along `axis`
(default -1, the last) and every other axis as a batch, in any memory order,
and returns the result with the input's axes (the same shape, or the signal's
length changed along axis). The two-dimensional transforms take `axes=(-2, -1)`
and batches of images. A table (packet_decompose, stationary_decompose,
cospacket_decompose, best_basis, and what their syntheses take) has its levels
axis just before its samples axis: (D + 1, n) for one signal, (k, D + 1, n) for
k signals. The Octave plug-in of the same name, called on a matrix whose
columns are signals, is the call on the same matrix with axis=0 (its tables
are the transposes, n x (D + 1)).

Arguments read as words and help() shows them: level (the coarsest level L),
depth (D), wavelet (a filter: a name such as "db4", "sym8", "coif3", "haar" or
"bior4.4", see wavelist(), or an array of taps), degree, axis. Integer and
boolean arrays are converted to float64 as NumPy converts them; complex and
object arrays are refused. A bad call raises a MultiscaleError that is also a
ValueError, TypeError or MemoryError, with the plug-in's message and its
identifier attribute. The GIL is released while a transform runs, so Python
threads run transforms at the same time.

>>> import numpy as np, multiscale
>>> batch = np.random.default_rng(0).standard_normal((8, 1024))   # 8 signals
>>> wc = multiscale.ortho_decompose(batch, level=3, wavelet="db4")
>>> wc.shape
(8, 1024)

The blocks of every coefficient layout (wavelet_block, packet_block, ...) and
the plots (plot_coefficients, plot_tiling, with matplotlib) are here too.
multiscale.batches applies a transform to every signal or image of a chunked
dask.array.
"""

import functools as _functools
import os as _os

from ._core import *  # noqa: F401,F403  (every transform)
from . import _core
from .blocks import *  # noqa: F401,F403  (blocks of the coefficient layouts)
from .plots import *  # noqa: F401,F403  (the coefficient display and the tiling, with matplotlib)
from . import blocks as _blocks, plots as _plots
from .blocks import _refuse
from ._version import __version__  # written by the build from CMakeLists.txt

__all__ = [name for name in dir(_core) if not name.startswith("_")] + [
    "orthonormal_filter", "biorthogonal_filter", "wavelist"] + _blocks.__all__ + _plots.__all__

_FILTER_FILE = _os.path.join(_os.path.dirname(__file__), "orthonormal_filters.txt")
_PAIR_FILE = _os.path.join(_os.path.dirname(__file__), "biorthogonal_filters.txt")


@_functools.lru_cache(maxsize=None)
def _bank():
    # The filter bank, read once: ordered names, taps and aliases of the orthonormal filters, and
    # the symmetric pairs.
    import numpy as np

    names, taps, aliases = [], {}, {}
    with open(_FILTER_FILE) as f:
        for line in f:
            words = line.split()
            if not words or words[0].startswith("#"):
                continue
            if len(words) == 3 and words[1] == "=":  # "alias = name"
                aliases[words[0]] = words[2]
            else:
                names.append(words[0])
                taps[words[0]] = np.array([float(w) for w in words[1:]])
    pairs = {}
    with open(_PAIR_FILE) as file:
        for line in file:
            words = line.split()
            if len(words) > 2 and not words[0].startswith("#"):
                pairs.setdefault(words[0], {})[words[1]] = np.array([float(w) for w in words[2:]])
    for array in list(taps.values()) + [a for p in pairs.values() for a in p.values()]:
        array.setflags(write=False)
    return names, taps, aliases, pairs


def _filter_taps(name):
    # The one lookup of a filter by name, ours or PyWavelets' ("db4", "daub8", "dmey",
    # "rbio4.4", ...): ("orthonormal", h) with h PyWavelets' rec_lo, ("biorthogonal", h, f)
    # with h its dec_lo and f its rec_lo without their padding zeros, or None for a name the
    # bank does not hold. The arrays are the bank's own, read-only. The compiled part keeps
    # what it is given.
    names, taps, aliases, pairs = _bank()
    known = aliases.get(name, name)
    if known in taps:
        return ("orthonormal", taps[known])
    if name in pairs:
        return ("biorthogonal", pairs[name]["h"], pairs[name]["f"])
    return None


def wavelist(kind=None):
    """wavelist(kind=None) -> list of names

    The names every wavelet argument takes: kind "orthonormal" (ours, "haar",
    "daubN", "symmletN", "coifletN", "meyer62", then PyWavelets' "dbN", "symN",
    "coifN", "dmey"), "biorthogonal" (the symmetric pairs "biorA.B" and their
    reverses "rbioA.B", for symmetric_decompose and symmetric_reconstruct), or
    None for both.

    >>> "db38" in multiscale.wavelist("orthonormal"), multiscale.wavelist("biorthogonal")[-2:]
    (True, ['rbio5.5', 'rbio6.8'])
    """
    names, taps, aliases, pairs = _bank()
    lists = {"orthonormal": names + list(aliases), "biorthogonal": list(pairs)}
    if kind is None:
        return lists["orthonormal"] + lists["biorthogonal"]
    if kind not in lists:
        _refuse("wavelist", "kind",
                "kind must be None, 'orthonormal' or 'biorthogonal' (got %r)" % (kind,))
    return lists[kind]


def orthonormal_filter(name=None):
    """orthonormal_filter(name) -> h

    The orthonormal low-pass filter called name as a new 1-D float64 array:
    "haar" (2 taps), "daubN" (N = 4, 6, ..., 76; Daubechies' extremal-phase
    filters), "symmletN" (N = 4, ..., 40; least asymmetric), "coifletN"
    (N = 6, 12, ..., 102) or "meyer62" (the discrete Meyer table, orthonormal
    only to 2.2e-3), or PyWavelets' name counting vanishing moments: "db1" ..
    "db38", "sym2" .. "sym20", "coif1" .. "coif17", and "dmey" (the same taps as
    PyWavelets' rec_lo, each the double nearest its exact value).
    orthonormal_filter() lists the names (not the aliases). Every wavelet
    argument takes these names as well.

    >>> multiscale.orthonormal_filter("haar")
    array([0.70710678, 0.70710678])
    """
    names, taps, aliases, _ = _bank()
    if name is None:
        return list(names)
    if not isinstance(name, str):
        _refuse("orthonormal_filter", "type", 'name must be a string, such as "daub8" or "db4"',
                MultiscaleTypeError)
    known = aliases.get(name, name)
    if known in taps:
        return taps[known].copy()
    by_name = [alias for n in names for alias, target in aliases.items() if target == n]
    _refuse("orthonormal_filter", "name",
            "no filter named '%s'; the filters are %s; their aliases are %s"
            % (name, ", ".join(names), ", ".join(by_name)))


def biorthogonal_filter(name=None):
    """biorthogonal_filter(name) -> (h, f)

    The symmetric biorthogonal pair called name, PyWavelets' and MATLAB's "biorA.B":
    "bior2.2" (CDF 5/3), "bior2.4", "bior2.6", "bior2.8", "bior4.4" (CDF 9/7),
    "bior5.5", "bior6.8", or "rbioA.B", the same pair reversed (h and f swapped).
    h is the analysis low-pass filter, f its dual, both odd-length and centred,
    as symmetric_decompose and symmetric_reconstruct take them: given in this
    order to both, the pair reconstructs exactly (up to rounding).
    biorthogonal_filter() lists the names.

    >>> h, f = multiscale.biorthogonal_filter("bior2.2")
    >>> len(h), len(f)
    (5, 3)
    """
    pairs = _bank()[3]
    if name is None:
        return list(pairs)
    if not isinstance(name, str):
        _refuse("biorthogonal_filter", "type", 'name must be a string, such as "bior4.4"',
                MultiscaleTypeError)
    if name in pairs:
        return pairs[name]["h"].copy(), pairs[name]["f"].copy()
    _refuse("biorthogonal_filter", "name",
            "no filter pair named '%s'; the pairs are %s" % (name, ", ".join(pairs)))
