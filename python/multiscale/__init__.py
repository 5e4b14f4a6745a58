"""Fast multiresolution and time-frequency transforms on NumPy arrays.

Every function takes float64 arrays of any memory order and returns new arrays
with the shapes and layouts of the Octave plug-ins of the same names; a 1-D
array of n values is read as the 1 x n row, a 2-D array as its rows x cols
matrix (one signal per column where the plug-in reads columns). Arrays the
transforms read in column-major order: a 2-D array in another order is copied
once per call (np.asfortranarray once avoids that for repeated calls). Results
with more than one row are column-major (Fortran order). A bad call raises ValueError (or
TypeError for a wrong type) with the plug-in's message. The GIL is released
while a transform runs, so Python threads run transforms at the same time.

>>> import numpy as np, multiscale
>>> h = multiscale.orthonormal_filter("daub8")
>>> wc = multiscale.ortho_decompose(np.random.default_rng(0).standard_normal(1024), 3, h)

multiscale.batches applies a transform to every signal or image of a chunked
dask.array.
"""

import os as _os

from ._core import *  # noqa: F401,F403  (every transform)
from . import _core
from ._version import __version__  # written by the build from CMakeLists.txt

__all__ = [name for name in dir(_core) if not name.startswith("_")] + ["orthonormal_filter",
                                                                     "biorthogonal_filter"]

_FILTER_FILE = _os.path.join(_os.path.dirname(__file__), "orthonormal_filters.txt")
_PAIR_FILE = _os.path.join(_os.path.dirname(__file__), "biorthogonal_filters.txt")


def orthonormal_filter(name=None):
    """orthonormal_filter(name) -> h

    The orthonormal low-pass filter called name as a 1-D float64 array: "haar"
    (2 taps), "daubN" (N = 4, 6, ..., 40; Daubechies' extremal-phase filters),
    "symmletN" (N = 8, ..., 40; least asymmetric) or "coifletN" (N = 6, 12, ..., 30),
    or an alias counting vanishing moments: "db1" .. "db20", "sym4" .. "sym20",
    "coif1" .. "coif5". orthonormal_filter() lists the names (not the aliases).

    >>> multiscale.orthonormal_filter("haar")
    array([0.70710678, 0.70710678])
    """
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
                taps[words[0]] = words[1:]
    if name is None:
        return names
    if not isinstance(name, str):
        _refuse(TypeError, "orthonormal_filter", "type",
                'name must be a string, such as "daub8" or "db4"')
    known = aliases.get(name, name)
    if known in taps:
        return np.array([float(w) for w in taps[known]])
    by_name = [alias for n in names for alias, target in aliases.items() if target == n]
    _refuse(ValueError, "orthonormal_filter", "name",
            "no filter named '%s'; the filters are %s; their aliases are %s"
            % (name, ", ".join(names), ", ".join(by_name)))


def biorthogonal_filter(name=None):
    """biorthogonal_filter(name) -> (h, f)

    The symmetric biorthogonal pair called name, PyWavelets' and MATLAB's "biorA.B":
    "bior2.2" (CDF 5/3), "bior2.4", "bior2.6", "bior2.8", "bior4.4" (CDF 9/7),
    "bior6.8". h is the analysis low-pass filter, f its dual, both odd-length and
    centred, as symmetric_decompose and symmetric_reconstruct take them: given in
    this order to both, the pair reconstructs exactly (up to rounding).
    biorthogonal_filter() lists the names.

    >>> h, f = multiscale.biorthogonal_filter("bior2.2")
    >>> len(h), len(f)
    (5, 3)
    """
    import numpy as np

    pairs = {}
    with open(_PAIR_FILE) as file:
        for line in file:
            words = line.split()
            if len(words) > 2 and not words[0].startswith("#"):
                pairs.setdefault(words[0], {})[words[1]] = np.array([float(w) for w in words[2:]])
    if name is None:
        return list(pairs)
    if not isinstance(name, str):
        _refuse(TypeError, "biorthogonal_filter", "type", 'name must be a string, such as "bior4.4"')
    if name in pairs:
        return pairs[name]["h"], pairs[name]["f"]
    _refuse(ValueError, "biorthogonal_filter", "name",
            "no filter pair named '%s'; the pairs are %s" % (name, ", ".join(pairs)))


def _refuse(kind, function, reason, text):
    # The Octave function's message and identifier, as the plug-ins' errors carry them.
    error = kind("%s: %s" % (function, text))
    error.identifier = "multiscale:%s:%s" % (function, reason)
    raise error
