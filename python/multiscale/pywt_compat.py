"""PyWavelets' calls on multiscale's transforms: change the import, keep the script.

>>> import numpy as np
>>> import multiscale.pywt_compat as pywt          # instead of: import pywt
>>> x = np.random.default_rng(0).standard_normal((8, 1024))
>>> coeffs = pywt.wavedec(x, "db4", mode="periodization", level=5)
>>> [c.shape for c in coeffs[:3]]
[(8, 32), (8, 32), (8, 64)]
>>> bool(np.allclose(pywt.waverec(coeffs, "db4", mode="periodization"), x))
True

dwt, idwt, wavedec, waverec, dwt2, idwt2, wavedec2, waverec2, swt, iswt,
threshold, dwt_max_level and Wavelet take PyWavelets' arguments and give its
layout (lists of arrays, its shifts and signs), computed by ortho_*, planar_*,
symmetric_*, planar_symmetric_* and stationary_* with every batch in one call.
They answer what PyWavelets answers for mode='periodization' on lengths that
are powers of two (swt: lengths 2^J, level <= J - start_level), for the
wavelets of multiscale's filter bank that PyWavelets names (haar, dbN, symN,
coifN, dmey and, for the decimated transforms, the symmetric pairs biorA.B and
rbioA.B). The taps are the bank's, each the double nearest its exact value;
PyWavelets' own sym taps differ from those by up to 1.5e-11, which is then the
difference of the results.

Any other mode, length or wavelet raises NotImplementedError naming what is
supported, unless `fallback` is set: with

    multiscale.pywt_compat.fallback = True

such calls are handed, with their arguments, to an installed PyWavelets, and so
are PyWavelets' names this module lacks (swt2, wavedecn, WaveletPacket, ...).

The conventions, for a filter h of m taps (PyWavelets' rec_lo) and s = m/2 - 1:
wavedec(x, level=N) is ortho_decompose(roll(x, -s), level=J - N) split into
blocks, the coarse block rolled back by s and every detail negated; the
symmetric pairs need no roll, and their details are negated when PyWavelets'
padded length L has L/2 odd (bior2.x, 4.4, 6.8 and their rbio), kept when even
(bior5.5, rbio5.5). dwt2 and wavedec2 follow that rule along each
axis. swt's level-l arrays are the stage-l blocks of stationary_decompose, every
shift's decimated values, interleaved back into sample order (details at p + s,
the coarse at p - s (2^l - 1)), the details negated; the coarse values of the
levels above the last come from the same table, which keeps each stage's. For
the orthogonal wavelets wavedec, waverec and swt are each one call of the
compiled module (_periodized_decompose, _periodized_reconstruct,
_stationary_levels) that rolls, negates (through the negated high-pass filter,
the same values as negating afterwards) and splits on the way; their rolled
inputs and assembled coefficients lie in scratch kept per thread, and their
results in blocks that freed results gave back (up to 128 MiB kept), so
repeated calls fault in no fresh pages. The other transforms roll in place
(_roll_in_place) and reorder iswt's input in one strided pass (_stationary_order).
"""

import functools
import math
import re
import threading
import warnings

import numpy as np

from . import _core, _filter_taps

__all__ = ["Wavelet", "dwt", "idwt", "wavedec", "waverec", "dwt2", "idwt2", "wavedec2",
           "waverec2", "swt", "iswt", "threshold", "dwt_max_level", "swt_max_level", "wavelist",
           "fallback"]

fallback = False  # True: hand every call this module does not take to PyWavelets

_MODE = "mode='periodization'"
_PYWT_NAME = re.compile(r"^(haar|dmey|db[1-9][0-9]*|sym[1-9][0-9]*|coif[1-9][0-9]*|"
                        r"(bior|rbio)[1-6]\.[1-9])$")
# PyWavelets' families: its family_name and symmetry of each short name.
_FAMILIES = {
    "haar": ("Haar", "asymmetric"),
    "db": ("Daubechies", "asymmetric"),
    "sym": ("Symlets", "near symmetric"),
    "coif": ("Coiflets", "near symmetric"),
    "dmey": ("Discrete Meyer (FIR Approximation)", "symmetric"),
    "bior": ("Biorthogonal", "symmetric"),
    "rbio": ("Reverse biorthogonal", "symmetric"),
}


def __getattr__(name):
    # PyWavelets' other names (swt2, wavedecn, WaveletPacket, cwt, ...): PyWavelets' own when
    # fallback is set.
    if fallback and not name.startswith("__"):
        import pywt
        return getattr(pywt, name)
    raise AttributeError("multiscale.pywt_compat has no %r; it takes %s, and with "
                         "multiscale.pywt_compat.fallback = True PyWavelets' other names"
                         % (name, ", ".join(__all__[:-1])))


class _Unsupported(Exception):
    """A call outside what the module computes: its text says what is supported."""


def _defers(function):
    # The function, raising NotImplementedError for what it does not take, or handing the call
    # to PyWavelets when `fallback` is set.
    @functools.wraps(function)
    def call(*args, **kwargs):
        try:
            return function(*args, **kwargs)
        except _Unsupported as e:
            text = "multiscale.pywt_compat.%s supports %s" % (function.__name__, e)
            if not fallback:
                raise NotImplementedError(
                    text + "; set multiscale.pywt_compat.fallback = True to hand such calls to "
                    "PyWavelets") from None
            try:
                import pywt
            except ImportError:
                raise NotImplementedError(
                    text + "; fallback is set but PyWavelets is not installed") from None
            return getattr(pywt, function.__name__)(*_for_pywt(args), **_for_pywt(kwargs))
    return call


def _for_pywt(value):
    # Arguments for PyWavelets: this module's Wavelet objects as PyWavelets' own.
    if isinstance(value, Wavelet):
        import pywt
        if value._pywt is not None:
            return value._pywt
        if value.family_name:
            return pywt.Wavelet(value.name)
        return pywt.Wavelet(value.name, filter_bank=value.filter_bank)
    if isinstance(value, dict):
        return {k: _for_pywt(v) for k, v in value.items()}
    if isinstance(value, (tuple, list)) and any(isinstance(v, Wavelet) for v in value):
        return type(value)(_for_pywt(v) for v in value)
    return value


class Wavelet:
    """Wavelet(name, filter_bank=None): a discrete wavelet as PyWavelets describes it.

    name is one of PyWavelets' names that multiscale's filter bank holds (see
    wavelist()); filter_bank, PyWavelets' (dec_lo, dec_hi, rec_lo, rec_hi) of a
    custom wavelet, is taken when it is an orthogonal quadrature-mirror bank of
    even length or a symmetric pair laid out as PyWavelets lays out biorA.B.
    Attributes: name, family_name, short_family_name, dec_lo, dec_hi, rec_lo,
    rec_hi (lists of floats), filter_bank, inverse_filter_bank, dec_len,
    rec_len, orthogonal, biorthogonal, symmetry.

    >>> w = Wavelet("db2")
    >>> w.dec_len, w.orthogonal, w.family_name
    (4, True, 'Daubechies')
    """

    def __init__(self, name, filter_bank=None):
        self.name = name
        self._pywt = None
        if filter_bank is not None:
            self.family_name = self.short_family_name = ""
            self._custom(filter_bank)
            return
        if not isinstance(name, str) or not _PYWT_NAME.match(name):
            raise ValueError("Unknown wavelet name %r, check wavelist() for the list of available "
                             "builtin wavelets." % (name,))
        self.short_family_name = re.match(r"[a-z]+", name).group()
        self.family_name, self.symmetry = _FAMILIES[self.short_family_name]
        found = _filter_taps(name)
        reverse = found is None and name.startswith("rbio")
        if reverse:  # rbioA.B: the pair biorA.B with analysis and synthesis exchanged
            found = _filter_taps("bior" + name[4:])
            if found is not None and found[0] == "biorthogonal":
                found = (found[0], found[2], found[1])
        if found is not None and found[0] != "orthonormal" and not (len(found[1]) % 2 and
                                                                 len(found[2]) % 2):
            found = None  # a pair of even length: not one the symmetric plans take
        if found is None:
            if fallback:
                import pywt
                self._pywt = pywt.Wavelet(name)
                self._kind = None
                for a in ("dec_lo", "dec_hi", "rec_lo", "rec_hi", "orthogonal", "biorthogonal"):
                    setattr(self, a, getattr(self._pywt, a))
                self.dec_len = self.rec_len = len(self.dec_lo)
                return
            raise NotImplementedError(
                "multiscale.pywt_compat.Wavelet supports the wavelets of multiscale's filter "
                "bank that PyWavelets names, %s (got %r); set multiscale.pywt_compat.fallback = "
                "True to hand such wavelets to PyWavelets" % (", ".join(wavelist()), name))
        if found[0] == "orthonormal":
            self._orthonormal(found[1])
        else:
            self._pair(found[1], found[2])

    def _orthonormal(self, h):
        # PyWavelets' rec_lo is h; its other filters follow from it.
        self._kind = "orthonormal"
        self._h = np.array(h, dtype=float)
        self._h.setflags(write=False)
        self._shift = len(h) // 2 - 1
        self._flip = -1.0  # PyWavelets' details are ours negated
        self._bank(self._h[::-1], self._h)
        self.orthogonal = True
        self.symmetry = getattr(self, "symmetry", "unknown")

    def _pair(self, h, f):
        # Analysis h and synthesis f, odd and centred: PyWavelets pads both to one even length
        # L = max + 1, dec_lo centred at L/2, rec_lo at L/2 - 1.
        self._kind = "symmetric"
        self._h, self._f = np.array(h, dtype=float), np.array(f, dtype=float)
        self._shift = 0
        length = max(len(h), len(f)) + 1
        dec_lo, rec_lo = np.zeros(length), np.zeros(length)
        a = length // 2 - (len(h) - 1) // 2
        # PyWavelets' high-pass filters alternate signs from the padded arrays' first entry, ours
        # from f's centre, at L/2 - 1: the details agree when L/2 is even (bior5.5, L = 12) and
        # are negated when it is odd (bior2.2, bior4.4, ...).
        self._flip = 1.0 if (length // 2) % 2 == 0 else -1.0
        dec_lo[a:a + len(h)] = h
        b = length // 2 - 1 - (len(f) - 1) // 2
        rec_lo[b:b + len(f)] = f
        self._bank(dec_lo, rec_lo)
        self.orthogonal = False
        self.symmetry = getattr(self, "symmetry", "symmetric")

    def _bank(self, dec_lo, rec_lo):
        signs = (-1.0) ** np.arange(len(dec_lo))
        self.dec_lo = [float(v) for v in dec_lo]
        self.rec_lo = [float(v) for v in rec_lo]
        self.dec_hi = [float(v) for v in -signs * rec_lo]
        self.rec_hi = [float(v) for v in signs * dec_lo]
        self.dec_len = self.rec_len = len(self.dec_lo)
        self.biorthogonal = True

    def _custom(self, filter_bank):
        dec_lo, dec_hi, rec_lo, rec_hi = (np.asarray(f, dtype=float) for f in filter_bank)
        m = len(dec_lo)
        signs = (-1.0) ** np.arange(m)
        mirrored = (m % 2 == 0 and all(len(f) == m for f in (dec_hi, rec_lo, rec_hi)) and
                    np.array_equal(dec_hi, -signs * rec_lo) and
                    np.array_equal(rec_hi, signs * dec_lo))
        if mirrored and np.array_equal(dec_lo, rec_lo[::-1]):
            self._orthonormal(rec_lo)
            return
        if mirrored:
            h, f = np.trim_zeros(dec_lo), np.trim_zeros(rec_lo)
            pair = Wavelet.__new__(Wavelet)
            pair.name = self.name
            pair._pair(h, f)
            if (len(h) % 2 and len(f) % 2 and np.array_equal(h, h[::-1]) and
                    np.array_equal(f, f[::-1]) and pair.dec_lo == [float(v) for v in dec_lo] and
                    pair.rec_lo == [float(v) for v in rec_lo]):
                self._pair(h, f)
                return
        raise NotImplementedError(
            "multiscale.pywt_compat.Wavelet supports filter banks that are orthogonal "
            "quadrature mirrors of even length (dec_lo = rec_lo reversed) or symmetric pairs laid "
            "out as PyWavelets' biorA.B (got a bank of %d taps)" % m)

    @property
    def filter_bank(self):
        return (self.dec_lo, self.dec_hi, self.rec_lo, self.rec_hi)

    @property
    def inverse_filter_bank(self):
        return (self.rec_lo[::-1], self.rec_hi[::-1], self.dec_lo[::-1], self.dec_hi[::-1])

    def __repr__(self):
        return "Wavelet %s\n  Family name:    %s\n  Short name:     %s\n  Filters length: %d\n" \
            "  Orthogonal:     %s\n  Biorthogonal:   %s\n  Symmetry:       %s" % (
                self.name, self.family_name, self.short_family_name, self.dec_len,
                self.orthogonal, self.biorthogonal, self.symmetry)


@functools.lru_cache(maxsize=None)
def _named(name):
    return Wavelet(name)


def _as_wavelet(wavelet):
    # A Wavelet of this module from a name, one of ours, or another library's object: a builtin
    # name takes the bank's taps, a custom bank its own.
    if isinstance(wavelet, Wavelet):
        return wavelet
    if isinstance(wavelet, str):
        return _named(wavelet)
    bank = getattr(wavelet, "filter_bank", None)
    name = getattr(wavelet, "name", None)
    if bank is None:
        raise ValueError("wavelet must be a name or a Wavelet (got %s)" % type(wavelet).__name__)
    if getattr(wavelet, "family_name", "") and isinstance(name, str) and _PYWT_NAME.match(name):
        return _named(name)
    return Wavelet(name, filter_bank=bank)


def _transformable(wavelet, function):
    w = _as_wavelet(wavelet)
    if w._kind is None:
        raise _Unsupported("the wavelets of multiscale's filter bank (got %r)" % w.name)
    if function == "stationary" and w._kind != "orthonormal":
        raise _Unsupported("orthogonal wavelets (got %r, a biorthogonal one)" % w.name)
    return w


def wavelist(family=None, kind="discrete"):
    """wavelist(family=None, kind='discrete') -> the PyWavelets names this module takes.

    >>> wavelist("db")[:3]
    ['db1', 'db2', 'db3']
    """
    if kind not in ("all", "discrete"):
        return []
    names = [n for n in _core_names() if family is None or re.match(r"[a-z]+", n).group() == family]
    return sorted(names, key=_name_order)


@functools.lru_cache(maxsize=None)
def _core_names():
    from . import wavelist as names

    def taken(name):  # orthonormal filters, and the pairs of odd length the symmetric plans take
        found = _filter_taps(name)
        return found[0] == "orthonormal" or (len(found[1]) % 2 and len(found[2]) % 2)
    held = [n for n in names() if _PYWT_NAME.match(n) and taken(n)]
    held += ["rbio" + n[4:] for n in held if n.startswith("bior") and "rbio" + n[4:] not in held]
    return tuple(held)


def _name_order(name):
    family = re.match(r"[a-z]+", name).group()
    return (family, [int(p) for p in re.findall(r"[0-9]+", name)])


def _mode(mode):
    if mode not in ("periodization", "per"):
        raise _Unsupported("%s only (got mode=%r)" % (_MODE, mode))


def _exponent(n, what):
    # J with n = 2^J, n >= 1.
    if n < 1 or n & (n - 1):
        raise _Unsupported("%s on lengths that are powers of two (got %s)" % (_MODE, what))
    return n.bit_length() - 1


def dwt_max_level(data_len, filter_len):
    """dwt_max_level(data_len, filter_len): the deepest level at which some coefficient is free
    of boundary effects, floor(log2(data_len / (filter_len - 1))), as PyWavelets counts it.

    >>> dwt_max_level(1000, "sym5"), dwt_max_level(1024, 8)
    (6, 7)
    """
    if isinstance(filter_len, (str, Wavelet)) or hasattr(filter_len, "dec_len"):
        filter_len = _as_wavelet(filter_len).dec_len
    elif not isinstance(filter_len, (int, np.integer)):
        raise ValueError("filter_len must be an integer, discrete Wavelet object, or the name of a "
                         "discrete wavelet.")
    if filter_len < 2:
        raise ValueError("invalid wavelet filter length")
    if data_len < filter_len - 1:
        return 0
    # The largest level with (filter_len - 1) 2^level <= data_len.
    return (int(data_len) // (int(filter_len) - 1)).bit_length() - 1


def swt_max_level(input_len):
    """swt_max_level(input_len): how many times input_len divides by two (PyWavelets' rule)."""
    if input_len < 1:
        return 0
    return (input_len & -input_len).bit_length() - 1


def _check_level(sizes, dec_len, level):
    # PyWavelets' level rule: None is the maximum level, negative levels are refused and levels
    # past the maximum warn.
    top = min(dwt_max_level(s, dec_len) for s in sizes)
    if level is None:
        return top
    if level < 0:
        raise ValueError("Level value of %d is too low . Minimum level is 0." % level)
    if level > top:
        warnings.warn("Level value of {} is too high: all coefficients will experience boundary "
                      "effects.".format(level), stacklevel=3)
    return int(level)


# --- arrays -------------------------------------------------------------------------------------

def _result_dtype(x):
    # The dtype PyWavelets returns for x: float32 for float16/32, float64 for other reals.
    if x.dtype in (np.float16, np.float32):
        return np.float32
    if x.dtype == np.complex64:
        return np.complex64
    return np.complex128 if np.iscomplexobj(x) else np.float64


def _input(data):
    x = np.asarray(data)
    if x.dtype.kind not in "biufc":
        raise TypeError("data must be an array of numbers (got %s)" % x.dtype)
    return x


def _apply(tree, f):
    if isinstance(tree, (list, tuple)):
        return type(tree)(_apply(t, f) for t in tree)
    return f(tree)


def _zip(a, b, f):
    if isinstance(a, (list, tuple)):
        return type(a)(_zip(p, q, f) for p, q in zip(a, b))
    return f(a, b)


def _per_part(transform, x, *args):
    # transform on real float64 data; complex data as its real and imaginary parts, float32
    # results as float32, as PyWavelets gives them.
    dtype = _result_dtype(x)
    if np.iscomplexobj(x):
        re_part = transform(np.ascontiguousarray(x.real, dtype=float), *args)
        im_part = transform(np.ascontiguousarray(x.imag, dtype=float), *args)
        return _zip(re_part, im_part, lambda r, i: (r + 1j * i).astype(dtype, copy=False))
    out = transform(x if x.dtype == np.float64 else x.astype(float), *args)
    return out if dtype == np.float64 else _apply(out, lambda a: a.astype(dtype))


_local = threading.local()
_KEPT = 64 << 20  # scratch kept per thread between calls, bytes


def _scratch(shape, role="input"):
    # A C-order float64 array of shape from this thread's kept block for role (grown as needed,
    # kept up to _KEPT bytes), so that a call's intermediate arrays cost no fresh pages.
    size = math.prod(shape)
    blocks = getattr(_local, "blocks", None)
    if blocks is None:
        blocks = _local.blocks = {}
    block = blocks.get(role)
    if block is None or block.size < size:
        block = np.empty(size)
        if block.nbytes <= _KEPT:
            blocks[role] = block
    return block[:size].reshape(shape)


def _rolled(x, shifts, axes, out=None):
    # x rolled by shifts along axes (np.roll's sense) into a C-order array, one pass.
    out = np.empty(x.shape) if out is None else out
    if len(axes) == 1 and axes[0] == -1:
        r = -shifts[0] % x.shape[-1]
        n = x.shape[-1]
        out[..., :n - r] = x[..., r:]
        out[..., n - r:] = x[..., :r]
        return out
    pieces = [((slice(None), slice(None)),)]
    for shift, axis in zip(shifts, axes):
        n = x.shape[axis]
        r = shift % n
        new = []
        for done in pieces:
            for src, dst in ((slice(0, n - r), slice(r, n)), (slice(n - r, n), slice(0, r))):
                new.append(done + ((axis, src, dst),))
        pieces = new
    for piece in pieces:
        src = [slice(None)] * x.ndim
        dst = [slice(None)] * x.ndim
        for axis, s, d in piece[1:]:
            src[axis], dst[axis] = s, d
        out[tuple(dst)] = x[tuple(src)]
    return out


def _roll(a, shift, axis):
    # np.roll of a float64 array (or view) along axis -1 or -2, in place; returns a.
    if a.size == 0 or shift % a.shape[axis] == 0:
        return a
    if a.ndim > 1 and a.shape[-1] > 1 and a.strides[-1] != a.itemsize:  # images by columns
        _roll(a.swapaxes(-1, -2), shift, -3 - axis)
        return a
    view = a.view()
    try:
        view.shape = (1, 1, a.shape[0]) if a.ndim == 1 else (-1,) + a.shape[-2:]
    except AttributeError:  # batch axes that do not merge: one copy
        a[...] = np.roll(a, shift, axis)
        return a
    _core._roll_in_place(view, shift, 3 + axis)
    return a


def _last(x, axis):
    # x with axis moved last (a view), and axis normalised.
    if axis == -1 and x.ndim:
        return x, x.ndim - 1
    if not -x.ndim <= axis < x.ndim:
        raise ValueError("Axis greater than data dimensions")
    return _moved(x, (axis % x.ndim,), -1), axis % x.ndim


def _moved(a, axes, to):
    # a with `axes` moved last (to = -1) or, from last, back to `axes` (to = +1): np.moveaxis
    # without its checks, nothing done when they are last already.
    d = a.ndim
    if len(axes) == 1 and axes[0] in (-1, d - 1):
        return a
    axes = [k % d for k in axes]
    if axes == list(range(d - len(axes), d)):
        return a
    rest = [k for k in range(d) if k not in axes]
    order = rest + axes
    if to < 0:
        return a.transpose(order)
    inverse = [0] * d
    for place, k in enumerate(order):
        inverse[k] = place
    return a.transpose(inverse)


def _back(a, axis):
    return _moved(a, (axis,), 1)


# --- one dimension ------------------------------------------------------------------------------

def _analysis(x, w, level):
    # PyWavelets' [cA_N, cD_N, ..., cD_1] of the signals along x's last axis (float64).
    n = x.shape[-1]
    J = _exponent(n, "n = %d" % n)
    if level > J:
        raise _Unsupported("%s at levels 0 .. log2(n) (got level %d for n = %d)"
                           % (_MODE, level, n))
    if w._kind == "orthonormal":  # rolled, transformed, negated and split in one call
        return _core._periodized_decompose(x, level, w._h, w._shift)
    L = J - level
    wc = _core.symmetric_decompose(x, L, w._h, w._f)
    k = 1 << L
    np.multiply(wc[..., k:], w._flip, out=wc[..., k:])
    return [wc[..., :k]] + [wc[..., 1 << j:2 << j] for j in range(L, J)]


def _synthesis(coeffs, w):
    # The signals (along the last axis) of PyWavelets' [cA_N, cD_N, ..., cD_1], each float64
    # with its samples last.
    k = coeffs[0].shape[-1]
    L = _exponent(k, "a coarse block of %d values" % k)
    batch = coeffs[0].shape[:-1]
    for j, d in enumerate(coeffs[1:]):
        want = batch + (k << j,)
        if d.shape != want:
            raise ValueError("coefficient shape mismatch: %s where %s was expected"
                             % (d.shape, want))
    if w._kind == "orthonormal":  # assembled, rolled and transformed in one call
        return _core._periodized_reconstruct(coeffs, w._h, w._shift)
    n = k << (len(coeffs) - 1)
    wc = _scratch(batch + (n,), "synthesis")
    wc[..., :k] = coeffs[0]
    start = k
    for d in coeffs[1:]:
        np.multiply(d, w._flip, out=wc[..., start:start + d.shape[-1]])
        start += d.shape[-1]
    return _core.symmetric_reconstruct(wc, L, w._h, w._f)


def _arrays(tree, axes):
    # Every array of a coefficient tree with axes moved last (views); None stays None.
    def moved(a):
        if a is None:
            return None
        a = _input(a)
        if a.ndim < len(axes):
            raise ValueError("Axis greater than coefficient dimensions")
        if not all(-a.ndim <= k < a.ndim for k in axes):
            raise ValueError("Axis greater than coefficient dimensions")
        return _moved(a, tuple(k % a.ndim for k in axes), -1)
    return _apply(tree, moved)


def _parts(transform, tree):
    # transform on a tree of real float64 arrays (None kept); complex trees as their real and
    # imaginary parts; float32 results as float32.
    leaves = []
    _apply(tree, lambda a: leaves.append(a) if a is not None else None)
    dtype = np.result_type(*[_result_dtype(a) for a in leaves]) if leaves else np.float64
    real = lambda f: _apply(tree, lambda a: None if a is None else np.asarray(f(a), dtype=float))
    if np.iscomplexobj(np.empty(0, dtype)):
        r, i = transform(real(np.real)), transform(real(np.imag))
        return _zip(r, i, lambda p, q: (p + 1j * q).astype(dtype, copy=False))
    out = transform(real(lambda a: a))
    return out if dtype == np.float64 else _apply(out, lambda a: a.astype(dtype))


def _filled(coeffs, shapes):
    # The list with every None replaced by zeros of its expected shape.
    return [np.zeros(shape) if c is None else c for c, shape in zip(coeffs, shapes)]


@_defers
def wavedec(data, wavelet, mode="symmetric", level=None, axis=-1):
    """wavedec(data, wavelet, mode='symmetric', level=None, axis=-1) -> [cA_n, cD_n, ..., cD_1]

    PyWavelets' multilevel discrete wavelet transform, for mode='periodization'.
    """
    x = _input(data)
    w = _transformable(wavelet, "decimated")
    _mode(mode)
    xl, axis = _last(x, axis)
    level = _check_level([xl.shape[-1]], w.dec_len, level)
    if x.dtype == np.float64:
        out = _analysis(xl, w, level)
    else:
        out = _per_part(lambda y: _analysis(y, w, level), xl)
    return out if axis == x.ndim - 1 else [_back(c, axis) for c in out]


def _level_zero(coeffs):
    # PyWavelets' checks of a coefficient list; True for the list of one array (level 0).
    if not isinstance(coeffs, (list, tuple)):
        raise ValueError("Expected sequence of coefficient arrays.")
    if len(coeffs) < 1:
        raise ValueError("Coefficient list too short (minimum 1 arrays required).")
    return len(coeffs) == 1


@_defers
def waverec(coeffs, wavelet, mode="symmetric", axis=-1):
    """waverec(coeffs, wavelet, mode='symmetric', axis=-1): the inverse of wavedec."""
    if _level_zero(coeffs):
        return coeffs[0]
    w = _transformable(wavelet, "decimated")
    _mode(mode)
    if all(type(c) is np.ndarray and c.dtype == np.float64 for c in coeffs):  # the usual case
        if not all(-c.ndim <= axis < c.ndim for c in coeffs):
            raise ValueError("Axis greater than coefficient dimensions")
        if all(axis in (-1, c.ndim - 1) for c in coeffs):
            return _synthesis(coeffs, w)
        return _back(_synthesis([_moved(c, (axis,), -1) for c in coeffs], w), axis)
    moved = _arrays(list(coeffs), (axis,))
    known = next(c for c in moved if c is not None)
    k = known.shape[-1] >> max(next(i for i, c in enumerate(moved) if c is not None) - 1, 0)
    shapes = [known.shape[:-1] + (k,)] + [known.shape[:-1] + (k << j,) for j in range(len(moved) - 1)]
    y = _parts(lambda cs: _synthesis(_filled(cs, shapes), w), moved)
    return _back(y, axis)


@_defers
def dwt(data, wavelet, mode="symmetric", axis=-1):
    """dwt(data, wavelet, mode='symmetric', axis=-1) -> (cA, cD): one level of wavedec."""
    x = _input(data)
    w = _transformable(wavelet, "decimated")
    _mode(mode)
    xl, axis = _last(x, axis)
    cA, cD = _per_part(lambda y: _analysis(y, w, 1), xl)
    return _back(cA, axis), _back(cD, axis)


@_defers
def idwt(cA, cD, wavelet, mode="symmetric", axis=-1):
    """idwt(cA, cD, wavelet, mode='symmetric', axis=-1): the inverse of dwt (None: zeros)."""
    if cA is None and cD is None:
        raise ValueError("At least one coefficient parameter must be specified.")
    return waverec([cA, cD], wavelet, mode, axis)


# --- two dimensions -----------------------------------------------------------------------------

def _one_of(values, what):
    # PyWavelets takes a wavelet or mode per axis; this module one for both.
    if isinstance(values, (tuple, list)):
        if len(values) != 2:
            raise ValueError("Expected 2 %ss" % what)
        first = _as_wavelet(values[0]) if what == "wavelet" else values[0]
        second = _as_wavelet(values[1]) if what == "wavelet" else values[1]
        if (first.filter_bank != second.filter_bank) if what == "wavelet" else first != second:
            raise _Unsupported("one %s for both axes (got %r)" % (what, values))
        return first
    return values


def _image_axes(x, axes):
    axes = tuple(axes)
    if len(axes) != 2:
        raise ValueError("Expected 2 axes")
    if x.ndim < 2:
        raise ValueError("Expected input data to have at least 2 dimensions.")
    if not all(-x.ndim <= a < x.ndim for a in axes):
        raise ValueError("Axis greater than data dimensions")
    axes = tuple(a % x.ndim for a in axes)
    if axes[0] == axes[1]:
        raise ValueError("The axes passed to wavedec2 must be unique.")
    return axes


def _analysis2(x, w, level):
    # PyWavelets' [cA_n, (cH_n, cV_n, cD_n), ..., (cH_1, cV_1, cD_1)] of the images in x's last
    # two axes (float64).
    R, C = x.shape[-2:]
    J = min(_exponent(R, "%d x %d images" % (R, C)), _exponent(C, "%d x %d images" % (R, C)))
    if level > J:
        raise _Unsupported("%s at levels 0 .. log2 of the shorter side (got level %d for %d x %d)"
                           % (_MODE, level, R, C))
    s = w._shift
    if w._kind == "symmetric" and R != C:
        raise _Unsupported("square images for the biorthogonal wavelets (got %d x %d)" % (R, C))
    # The planar plans read each image by columns: the rolled copy is laid out so.
    y = _rolled(x, (-s, -s), (-2, -1), _scratch(x.shape[:-2] + (C, R)).swapaxes(-1, -2)) if s else x
    if w._kind == "orthonormal":
        W = _core.planar_decompose(y, J - level, w._h)
    else:
        W = _core.planar_symmetric_decompose(y, J - level, w._h, w._f)
    r, c = R >> level, C >> level
    cA = _roll(_roll(W[..., :r, :c], s, -2), s, -1)
    out = [cA]
    for i in range(level, 0, -1):
        r, c = R >> i, C >> i
        cH, cV, cD = W[..., r:2 * r, :c], W[..., :r, c:2 * c], W[..., r:2 * r, c:2 * c]
        _roll(np.multiply(cH, w._flip, out=cH), s, -1)
        _roll(np.multiply(cV, w._flip, out=cV), s, -2)
        out.append((cH, cV, cD))
    return out


def _synthesis2(coeffs, w):
    cA = coeffs[0]
    r0, c0 = cA.shape[-2:]
    levels = len(coeffs) - 1
    L = min(_exponent(r0, "a %d x %d coarse block" % (r0, c0)),
            _exponent(c0, "a %d x %d coarse block" % (r0, c0)))
    batch = cA.shape[:-2]
    R, C = r0 << levels, c0 << levels
    if w._kind == "symmetric" and R != C:
        raise _Unsupported("square images for the biorthogonal wavelets (got %d x %d)" % (R, C))
    W = _scratch(batch + (C, R), "synthesis").swapaxes(-1, -2)  # by columns, as the plans read
    s = w._shift
    W[..., :r0, :c0] = cA
    _roll(_roll(W[..., :r0, :c0], -s, -2), -s, -1)
    for q, bands in enumerate(coeffs[1:]):
        r, c = r0 << q, c0 << q
        if len(bands) != 3:
            raise ValueError("Expected 3 detail coefficient arrays (cH, cV, cD) per level")
        for band, (rows, cols), axis in zip(bands, ((slice(r, 2 * r), slice(0, c)),
                                                     (slice(0, r), slice(c, 2 * c)),
                                                     (slice(r, 2 * r), slice(c, 2 * c))),
                                            (-1, -2, None)):
            to = W[..., rows, cols]
            if band is None:
                to[...] = 0.0
                continue
            if band.shape != batch + (r, c):
                raise ValueError("coefficient shape mismatch: %s where %s was expected"
                                 % (band.shape, batch + (r, c)))
            if axis is None:
                to[...] = band
            else:
                np.multiply(band, w._flip, out=to)
                _roll(to, -s, axis)
    if w._kind == "orthonormal":
        y = _core.planar_reconstruct(W, L, w._h)
    else:
        y = _core.planar_symmetric_reconstruct(W, L, w._h, w._f)
    return _roll(_roll(y, s, -2), s, -1)


def _images_back(tree, axes):
    return _apply(tree, lambda a: _moved(a, axes, 1))


@_defers
def wavedec2(data, wavelet, mode="symmetric", level=None, axes=(-2, -1)):
    """wavedec2(data, wavelet, mode='symmetric', level=None, axes=(-2, -1))
    -> [cA_n, (cH_n, cV_n, cD_n), ..., (cH_1, cV_1, cD_1)]

    PyWavelets' multilevel 2-D transform for mode='periodization'; cH holds the
    details along axes[0], cV along axes[1].
    """
    x = _input(data)
    axes = _image_axes(x, axes)
    w = _transformable(_one_of(wavelet, "wavelet"), "decimated")
    _mode(_one_of(mode, "mode"))
    xl = _moved(x, axes, -1)
    level = _check_level(xl.shape[-2:], w.dec_len, level)
    return _images_back(_per_part(lambda y: _analysis2(y, w, level), xl), axes)


@_defers
def waverec2(coeffs, wavelet, mode="symmetric", axes=(-2, -1)):
    """waverec2(coeffs, wavelet, mode='symmetric', axes=(-2, -1)): the inverse of wavedec2."""
    if _level_zero(coeffs):
        return coeffs[0]
    if coeffs[0] is None:
        raise _Unsupported("a coarse block given as an array (got None)")
    w = _transformable(_one_of(wavelet, "wavelet"), "decimated")
    _mode(_one_of(mode, "mode"))
    first = _input(coeffs[0])
    axes = _image_axes(first, axes)
    tree = [coeffs[0]] + [tuple(d) for d in coeffs[1:]]
    plain = lambda a: type(a) is np.ndarray and a.dtype == np.float64  # noqa: E731
    if axes == (first.ndim - 2, first.ndim - 1) and all(
            plain(b) and b.ndim == first.ndim for bands in tree[1:] for b in bands) and plain(first):
        return _synthesis2(tree, w)  # the usual call: float64 images in the last two axes
    y = _parts(lambda cs: _synthesis2(cs, w), _arrays(tree, axes))
    return _moved(y, axes, 1)


@_defers
def dwt2(data, wavelet, mode="symmetric", axes=(-2, -1)):
    """dwt2(data, wavelet, mode='symmetric', axes=(-2, -1)) -> (cA, (cH, cV, cD))"""
    x = _input(data)
    axes = _image_axes(x, axes)
    w = _transformable(_one_of(wavelet, "wavelet"), "decimated")
    _mode(_one_of(mode, "mode"))
    xl = _moved(x, axes, -1)
    cA, bands = _images_back(_per_part(lambda y: _analysis2(y, w, 1), xl), axes)
    return cA, bands


@_defers
def idwt2(coeffs, wavelet, mode="symmetric", axes=(-2, -1)):
    """idwt2((cA, (cH, cV, cD)), wavelet, mode='symmetric', axes=(-2, -1)): the inverse of dwt2."""
    cA, bands = coeffs
    if cA is None:
        known = next((b for b in bands if b is not None), None)
        if known is None:
            raise ValueError("At least one coefficient parameter must be specified.")
        cA = np.zeros(np.shape(known))
    return waverec2([cA, tuple(bands)], wavelet, mode, axes)


# --- stationary ---------------------------------------------------------------------------------

def _swt(x, w, level, trim, norm):
    # PyWavelets' swt of the signals along x's last axis (float64, start level 0): the coarse
    # values of level l at p - s (2^l - 1), the details at p + s, negated, scaled by 2^(-l/2)
    # for norm; every level from one translation-invariant table that keeps each stage's coarse
    # values, put in sample order in the same call.
    return _core._stationary_levels(x, level, w._h, w._shift, norm, trim)


@_defers
def swt(data, wavelet, level=None, start_level=0, axis=-1, trim_approx=False, norm=False):
    """swt(data, wavelet, level=None, start_level=0, axis=-1, trim_approx=False, norm=False)

    PyWavelets' stationary wavelet transform: [(cA_n, cD_n), ..., (cA_1, cD_1)],
    or [cA_n, cD_n, ..., cD_1] with trim_approx=True; norm=True scales level l by
    2^(-l/2) so that an orthogonal wavelet's coefficients keep the energy.
    """
    x = _input(data)
    w = _transformable(wavelet, "stationary")
    xl, axis = _last(x, axis)
    n = xl.shape[-1]
    J = _exponent(n, "n = %d" % n)
    if level is None:
        level = swt_max_level(n) - start_level
    if level < 1:
        raise ValueError("Level value must be greater than zero.")
    if start_level < 0 or level > J - start_level:
        raise ValueError("Level value too high (max level for current data size and start_level "
                         "is %d)." % (J - start_level))

    def transform(y):
        k = start_level
        if k:  # levels from k + 1: the 2^k interleaved subsequences, each from level 1
            y = np.swapaxes(y.reshape(y.shape[:-1] + (n >> k, 1 << k)), -1, -2)
        out = _swt(np.ascontiguousarray(y), w, level, trim_approx, norm)
        if k:
            out = _apply(out, lambda a: np.swapaxes(a, -1, -2).reshape(a.shape[:-2] + (n,)))
        return out

    if x.dtype == np.float64 and not start_level and axis == x.ndim - 1:  # the usual call
        return _swt(x if x.flags.c_contiguous else np.ascontiguousarray(x), w, level,
                    trim_approx, norm)
    out = _per_part(transform, xl)
    return _apply(out, lambda a: _back(a, axis))


@_defers
def iswt(coeffs, wavelet, norm=False, axis=-1):
    """iswt(coeffs, wavelet, norm=False, axis=-1): the inverse of swt (start level 0), from
    either of its layouts; the intermediate approximations are not read."""
    trim = not isinstance(coeffs[0], (tuple, list))
    cA = coeffs[0] if trim else coeffs[0][0]
    details = list(coeffs[1:]) if trim else [d for _, d in coeffs]
    w = _transformable(wavelet, "stationary")
    level = len(details)
    tree = _arrays([cA] + details, (axis,))

    def transform(arrays):
        n = arrays[0].shape[-1]
        J = _exponent(n, "n = %d" % n)
        if level > J:
            raise ValueError("Level value too high (max level for current data size is %d)." % J)
        batch = arrays[0].shape[:-1]
        rows = int(np.prod(batch))
        s = w._shift
        T = np.empty((rows, level + 1, n))
        for row, (a, l, shift) in enumerate(
                [(arrays[0], level, -s * ((1 << level) - 1))] +
                [(d, l, s) for d, l in zip(arrays[1:], range(level, 0, -1))]):
            if a.shape != batch + (n,):
                raise ValueError("coefficient shape mismatch: %s where %s was expected"
                                 % (a.shape, batch + (n,)))
            factor = (1.0 if row == 0 else -1.0) * (2.0 ** (l / 2) if norm else 1.0)
            column = 0 if row == 0 else l
            _core._stationary_order(T.reshape(rows, -1), np.ascontiguousarray(a).reshape(rows, n),
                                    1, 0, column * n, l, n >> l, shift, factor, False)
        T = T.reshape(batch + (level + 1, n))
        return _core.stationary_reconstruct(T, w._h)

    return _back(_parts(transform, tree), axis)


# --- thresholds ---------------------------------------------------------------------------------

_THRESHOLDS = ("garotte", "garrote", "greater", "hard", "less", "soft")


def threshold(data, value, mode="soft", substitute=0):
    """threshold(data, value, mode='soft', substitute=0): PyWavelets' thresholding.

    soft and garrote with one real value run multiscale's soft_threshold and
    garrote_threshold; hard keeps |x| >= value, as PyWavelets does. With
    value 0, soft and garrote return the data (PyWavelets gives NaN at zeros).

    >>> threshold(np.array([-3.0, 1.0, 2.0, 4.0]), 2, "soft")
    array([-1.,  0.,  0.,  2.])
    """
    if mode not in _THRESHOLDS:
        raise ValueError("The mode parameter only takes values from: %s."
                         % ", ".join("'%s'" % k for k in _THRESHOLDS))
    x = np.asarray(data)
    if mode in ("greater", "less"):
        if np.iscomplexobj(x):
            raise ValueError("%s thresholding only supports real data" % mode)
        keep = np.less(x, value) if mode == "greater" else np.greater(x, value)
        return np.where(keep, substitute, x)
    magnitude = np.absolute(x)
    if mode == "hard":
        return np.where(np.less(magnitude, value), substitute, x)
    plain = (np.ndim(value) == 0 and x.dtype.kind in "biuf" and x.size > 0 and
             np.isfinite(value) and value >= 0)
    if plain:
        run = _core.soft_threshold if mode == "soft" else _core.garrote_threshold
        y = run(np.ascontiguousarray(x, dtype=float).reshape(-1), float(value)).reshape(x.shape)
        y = y.astype(np.result_type(x.dtype, np.float64) if x.dtype.kind != "f" else x.dtype,
                     copy=False)
    else:
        power = 1 if mode == "soft" else 2
        with np.errstate(divide="ignore"):
            factor = 1 - np.asarray(value) ** power / magnitude ** power
            factor.clip(min=0, max=None, out=factor)
            y = x * factor
    if substitute == 0:
        return y
    return np.where(np.less(magnitude, value), substitute, y)
