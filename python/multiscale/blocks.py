"""Blocks of the coefficient layouts, read and replaced by level and block number.

Every reader returns (block, index): block is a view of the coefficients, and
index the tuple of slices that selects it, so coefficients[index] is block and
coefficients[index] = values writes a block back in place. Every setter
returns a copy with the block replaced. Positions count from 0; levels and
block numbers are those of the Octave functions of the same names. Batches
ride along: a reader applied to (k, n) coefficients along axis -1 gives the
block of each of the k signals.

>>> import numpy as np, multiscale
>>> wc = multiscale.ortho_decompose(np.random.default_rng(0).standard_normal(64), 3, "db4")
>>> block, index = multiscale.wavelet_block(wc, 5)
>>> index, block.shape
((Ellipsis, slice(32, 64, None)), (32,))
>>> y = multiscale.ortho_reconstruct(multiscale.set_wavelet_block(wc, 5, np.zeros(32)), 3, "db4")
"""

import numbers

import numpy as np

from . import _core

__all__ = ["wavelet_block", "set_wavelet_block", "planar_block", "set_planar_block",
           "packet_block", "set_packet_block", "planar_packet_block", "set_planar_packet_block",
           "stationary_block", "set_stationary_block", "triadic_block", "set_triadic_block"]


def _refuse(function, reason, text, kind=_core.MultiscaleValueError):
    # The Octave function's message and identifier, as the plug-ins' errors carry them.
    error = kind("%s: %s" % (function, text))
    error.identifier = "multiscale:%s:%s" % (function, reason)
    raise error


def _array(function, x, least_dimensions):
    x = np.asarray(x)
    if not (np.issubdtype(x.dtype, np.number) or x.dtype == bool) or np.iscomplexobj(x):
        _refuse(function, "type", "requires a real numeric coefficient array (got %s)" % x.dtype,
                _core.MultiscaleTypeError)
    if x.ndim < least_dimensions:
        _refuse(function, "length", "requires an array of at least %d dimensions (got %d)"
                % (least_dimensions, x.ndim))
    return x


def _integer(function, what, value, lowest, highest, reason="level"):
    if isinstance(value, (bool, np.bool_)) or not isinstance(value, (numbers.Real, np.number)):
        _refuse(function, "type", "requires a numeric %s" % what, _core.MultiscaleTypeError)
    if value != int(value) or not lowest <= value <= highest:
        _refuse(function, reason, "requires a %s from %d to %d" % (what, lowest, highest))
    return int(value)


def _power(n, base=2):
    # J with n = base^J, or None.
    J = 0
    while n > 1 and n % base == 0:
        n //= base
        J += 1
    return J if n == 1 else None


def _index(ndim, items):
    # The index tuple that selects items ({axis: int or slice}) and everything on the other axes;
    # written (Ellipsis, ...) when the items are on the last axes, as one would write it by hand.
    axes = sorted(items)
    if axes == list(range(axes[0], ndim)):
        return (Ellipsis,) + tuple(items[a] for a in axes)
    index = [slice(None)] * ndim
    for a in axes:
        index[a] = items[a]
    return tuple(index)


def _replace(reader, x, values, *where):
    # set_<reader>: a float64 copy of x with reader's block replaced by values (as many as the
    # block holds, any shape); refusals carry the setter's name.
    name = "set_" + reader.__name__
    try:
        index = reader(x, *where)[1]
    except _core.MultiscaleError as error:
        reason = error.identifier.rsplit(":", 1)[1]
        _refuse(name, reason, str(error).split(": ", 1)[1], type(error))
    out = np.array(x, dtype=np.float64)
    values = np.asarray(values, dtype=np.float64)
    if values.size != out[index].size:
        _refuse(name, "block", "requires %d values for the block" % out[index].size)
    out[index] = values.reshape(out[index].shape)
    return out


def _pyramid_block(function, wc, axis, base, J, level, part, lowest, highest):
    # The details of level j (lowest <= j <= highest) at base^j .. 2 base^j - 1, or the coarse
    # block of level L (0 <= L <= J) at 0 .. base^L - 1, along axis.
    if part == "detail":
        j = _integer(function, "level", level, lowest, highest)
        span = slice(base ** j, 2 * base ** j)
    elif part == "coarse":
        span = slice(0, base ** _integer(function, "level", level, 0, J))
    else:
        _refuse(function, "option", 'part must be "detail" or "coarse"')
    index = _index(wc.ndim, {axis % wc.ndim: span})
    return wc[index], index


def wavelet_block(wc, level, part="detail", axis=-1):
    """wavelet_block(wc, level, part="detail", axis=-1) -> (block, index)

    A block of the layout of ortho_decompose and symmetric_decompose along axis
    (n = 2^J samples): part "detail", the details of that level j (0 <= j < J)
    at positions 2^j .. 2^(j+1) - 1; part "coarse", the first 2^L values
    (0 <= L <= J).

    >>> import numpy as np, multiscale
    >>> multiscale.wavelet_block(np.arange(16.0), 2)[0]
    array([4., 5., 6., 7.])
    """
    wc = _array("wavelet_block", wc, 1)
    J = _power(wc.shape[axis])
    if J is None:
        _refuse("wavelet_block", "length", "requires a coefficient length n = 2^J")
    return _pyramid_block("wavelet_block", wc, axis, 2, J, level, part, 0, J - 1)


def planar_block(wc, level, part, axes=(-2, -1)):
    """planar_block(wc, level, part, axes=(-2, -1)) -> (block, index)

    A block of the layout of planar_decompose, an image of 2^a x 2^b pixels on
    axes (J = min(a, b)). At level j, with r = rows / 2^(J-j) and
    c = columns / 2^(J-j) (r = c = 2^j for a square image), part "coarse" is
    rows 0 .. r-1, columns 0 .. c-1 (0 <= j <= J); for 0 <= j < J, "columns"
    (high-pass down the columns) is rows r .. 2r-1, columns 0 .. c-1; "rows"
    is rows 0 .. r-1, columns c .. 2c-1; "both" rows r .. 2r-1, columns
    c .. 2c-1.

    >>> import numpy as np, multiscale
    >>> multiscale.planar_block(np.arange(16.0).reshape(4, 4), 1, "rows")[0]
    array([[2., 3.],
           [6., 7.]])
    """
    wc = _array("planar_block", wc, 2)
    row_axis, column_axis = (a % wc.ndim for a in axes)
    a, b = _power(wc.shape[row_axis]), _power(wc.shape[column_axis])
    if a is None or b is None or row_axis == column_axis:
        _refuse("planar_block", "length", "requires an image of 2^a x 2^b pixels on two axes")
    parts = ("coarse", "columns", "rows", "both")
    if part not in parts:
        _refuse("planar_block", "option", 'part must be "coarse", "columns", "rows" or "both"')
    J = min(a, b)
    j = _integer("planar_block", "level", level, 0, J if part == "coarse" else J - 1)
    r, c = 2 ** (a - J + j), 2 ** (b - J + j)
    low_rows, high_rows = slice(0, r), slice(r, 2 * r)
    low_cols, high_cols = slice(0, c), slice(c, 2 * c)
    rows = high_rows if part in ("columns", "both") else low_rows
    cols = high_cols if part in ("rows", "both") else low_cols
    index = _index(wc.ndim, {row_axis: rows, column_axis: cols})
    return wc[index], index


def packet_block(table, level, block, axis=-1):
    """packet_block(table, level, block, axis=-1) -> (block, index)

    Block b of level d of a table of packet_decompose or cospacket_decompose:
    samples along axis (n = 2^J), levels on the axis before it (D + 1 rows).
    Level d holds 2^d blocks of n/2^d samples; block b (0 <= b < 2^d, as
    best_basis numbers them) covers samples b n/2^d .. (b+1) n/2^d - 1 of row
    d, and its children are blocks 2b and 2b+1 of row d+1.

    >>> import numpy as np, multiscale
    >>> T = multiscale.packet_decompose(np.arange(8.0), 2, "haar")
    >>> multiscale.packet_block(T, 2, 3)[1]
    (Ellipsis, 2, slice(6, 8, None))
    """
    table = _array("packet_block", table, 2)
    samples = axis % table.ndim
    if samples == 0:
        _refuse("packet_block", "length", "requires a levels axis before the samples axis")
    n, rows = table.shape[samples], table.shape[samples - 1]
    J = _power(n)
    if J is None or rows < 1:
        _refuse("packet_block", "length", "requires a table of D+1 rows of n = 2^J samples")
    d = _integer("packet_block", "level", level, 0, min(J, rows - 1))
    b = _integer("packet_block", "block", block, 0, 2 ** d - 1, "block")
    width = n >> d
    index = _index(table.ndim, {samples - 1: d, samples: slice(b * width, (b + 1) * width)})
    return table[index], index


def stationary_block(table, stage, block, axis=-1):
    """stationary_block(table, stage, block, axis=-1) -> (block, index, shift)

    Block b of stage l of a table of stationary_decompose (samples along axis,
    n = 2^J; D + 1 rows on the axis before it, D = J - L stages). Stage l
    (1 <= l <= D) has its details in row l, in 2^l blocks of n/2^l samples;
    l = 0 is the coarse row 0, in 2^D blocks of n/2^D. Block b holds what
    ortho_decompose gives at that stage for the signal rolled right by shift
    samples, np.roll(x, shift), where shift is b with its k binary digits
    reversed (k = l, or D for the coarse row).

    >>> import numpy as np, multiscale
    >>> x = np.random.default_rng(1).standard_normal(32)
    >>> T = multiscale.stationary_decompose(x, 2, "db2")
    >>> d, index, shift = multiscale.stationary_block(T, 2, 1)
    >>> shift, np.array_equal(d, multiscale.ortho_decompose(np.roll(x, shift), 2, "db2")[8:16])
    (2, True)
    """
    table = _array("stationary_block", table, 2)
    samples = axis % table.ndim
    if samples == 0:
        _refuse("stationary_block", "length", "requires a levels axis before the samples axis")
    n, D = table.shape[samples], table.shape[samples - 1] - 1
    J = _power(n)
    if J is None or not 0 <= D <= J:
        _refuse("stationary_block", "length",
                "requires a table of D+1 rows of n = 2^J samples, 0 <= D <= J")
    l = _integer("stationary_block", "level", stage, 0, D)
    k = l if l > 0 else D
    b = _integer("stationary_block", "block", block, 0, 2 ** k - 1, "block")
    width = n >> k
    index = _index(table.ndim, {samples - 1: l, samples: slice(b * width, (b + 1) * width)})
    shift = int(format(b, "0%db" % k)[::-1], 2) if k > 0 else 0
    return table[index], index, shift


def planar_packet_block(table, level, row, column):
    """planar_packet_block(table, level, row, column) -> (block, index)

    Subband (i, j) of level d of a table of planar_packet_decompose, (n, n (D+1))
    with n = 2^J: the plane of level d is columns d n .. (d+1) n - 1 and holds
    4^d subbands of side s = n/2^d; subband (i, j) (0 <= i, j < 2^d, as
    best_basis numbers them) is rows i s .. (i+1) s - 1 and columns
    d n + j s .. d n + (j+1) s - 1. Its children are subbands (2i+a, 2j+b),
    a, b in {0, 1}, of the next plane.

    A rectangle's table, (R, C, D+1) with R = 2^a, C = 2^b: plane d is
    table[..., d], subband (i, j) its rows i R/2^d .. (i+1) R/2^d - 1 and
    columns j C/2^d .. (j+1) C/2^d - 1. The last two axes are read as a
    square table when they are one (as for a batch of square tables), else
    the last three as a rectangle's.

    >>> import numpy as np, multiscale
    >>> T = multiscale.planar_packet_decompose(np.ones((16, 16)), 2, "db2")
    >>> multiscale.planar_packet_block(T, 2, 1, 3)[1]
    (Ellipsis, slice(4, 8, None), slice(44, 48, None))
    >>> T = multiscale.planar_packet_decompose(np.ones((8, 32)), 2, "db2")
    >>> multiscale.planar_packet_block(T, 2, 1, 3)[1]
    (Ellipsis, slice(2, 4, None), slice(24, 32, None), 2)
    """
    table = _array("planar_packet_block", table, 2)
    n, columns = table.shape[-2:]
    J = _power(n)
    if J is None or columns < n or columns % n:
        rows, cols, planes = table.shape[-3:] if table.ndim >= 3 else (0, 0, 0)
        a, b = _power(rows), _power(cols)
        if table.ndim < 3:
            _refuse("planar_packet_block", "length",
                    "requires a table of n = 2^J rows and n*(D+1) columns")
        if a is None or b is None or rows == 0 or cols == 0:
            _refuse("planar_packet_block", "length",
                    "requires a table of n = 2^J rows and n*(D+1) columns, or of "
                    "(R, C, D+1) with R and C powers of two")
        d = _integer("planar_packet_block", "level", level, 0, min(a, b, planes - 1))
        i = _integer("planar_packet_block", "block row", row, 0, 2 ** d - 1, "block")
        j = _integer("planar_packet_block", "block column", column, 0, 2 ** d - 1, "block")
        sr, sc = rows >> d, cols >> d
        index = (Ellipsis, slice(i * sr, (i + 1) * sr), slice(j * sc, (j + 1) * sc), d)
        return table[index], index
    d = _integer("planar_packet_block", "level", level, 0, min(J, columns // n - 1))
    i = _integer("planar_packet_block", "block row", row, 0, 2 ** d - 1, "block")
    j = _integer("planar_packet_block", "block column", column, 0, 2 ** d - 1, "block")
    s = n >> d
    index = (Ellipsis, slice(i * s, (i + 1) * s), slice(d * n + j * s, d * n + (j + 1) * s))
    return table[index], index


def triadic_block(wc, level, part="detail", axis=-1):
    """triadic_block(wc, level, part="detail", axis=-1) -> (block, index)

    A block of the layout of pyramid_decompose and average_pyramid_decompose:
    2n values along axis for a signal of n = 3^J samples. part "detail": the
    details of level j (1 <= j <= J) at positions 3^j .. 2 3^j - 1; part
    "coarse": the first 3^L values (0 <= L <= J). The positions between the
    blocks hold zeros.

    >>> import numpy as np, multiscale
    >>> multiscale.triadic_block(np.arange(18.0), 1)[1]
    (Ellipsis, slice(3, 6, None))
    """
    wc = _array("triadic_block", wc, 1)
    length = wc.shape[axis]
    J = _power(length // 2, 3) if length % 2 == 0 else None
    if J is None:
        _refuse("triadic_block", "length", "requires a coefficient row of 2n values, n = 3^J")
    return _pyramid_block("triadic_block", wc, axis, 3, J, level, part, 1, J)


def set_wavelet_block(wc, level, values, part="detail", axis=-1):
    """set_wavelet_block(wc, level, values, part="detail", axis=-1) -> array

    A float64 copy of wc with the block wavelet_block(wc, level, part, axis)
    replaced by values (as many as the block holds, in any shape).

    >>> import numpy as np, multiscale
    >>> multiscale.set_wavelet_block(np.zeros(8), 1, [1, 2])
    array([0., 0., 1., 2., 0., 0., 0., 0.])
    """
    return _replace(wavelet_block, wc, values, level, part, axis)


def set_planar_block(wc, level, part, values, axes=(-2, -1)):
    """set_planar_block(wc, level, part, values, axes=(-2, -1)) -> array

    A float64 copy of wc with the block planar_block(wc, level, part, axes)
    replaced by values.

    >>> import numpy as np, multiscale
    >>> multiscale.set_planar_block(np.zeros((4, 4)), 1, "both", [1, 2, 3, 4])[2:, 2:]
    array([[1., 2.],
           [3., 4.]])
    """
    return _replace(planar_block, wc, values, level, part, axes)


def set_packet_block(table, level, block, values, axis=-1):
    """set_packet_block(table, level, block, values, axis=-1) -> array

    A float64 copy of table with packet_block(table, level, block, axis)
    replaced by values.

    >>> import numpy as np, multiscale
    >>> multiscale.set_packet_block(np.zeros((3, 4)), 1, 1, [5, 6])[1]
    array([0., 0., 5., 6.])
    """
    return _replace(packet_block, table, values, level, block, axis)


def set_stationary_block(table, stage, block, values, axis=-1):
    """set_stationary_block(table, stage, block, values, axis=-1) -> array

    A float64 copy of table with stationary_block(table, stage, block, axis)
    replaced by values.

    >>> import numpy as np, multiscale
    >>> multiscale.set_stationary_block(np.zeros((3, 4)), 2, 3, [7])[2]
    array([0., 0., 0., 7.])
    """
    return _replace(stationary_block, table, values, stage, block, axis)


def set_planar_packet_block(table, level, row, column, values):
    """set_planar_packet_block(table, level, row, column, values) -> array

    A float64 copy of table with planar_packet_block(table, level, row, column)
    replaced by values.

    >>> import numpy as np, multiscale
    >>> T = multiscale.set_planar_packet_block(np.zeros((4, 8)), 1, 0, 1, np.ones((2, 2)))
    >>> T[:2, 6:]
    array([[1., 1.],
           [1., 1.]])
    """
    return _replace(planar_packet_block, table, values, level, row, column)


def set_triadic_block(wc, level, values, part="detail", axis=-1):
    """set_triadic_block(wc, level, values, part="detail", axis=-1) -> array

    A float64 copy of wc with triadic_block(wc, level, part, axis) replaced by
    values.

    >>> import numpy as np, multiscale
    >>> multiscale.set_triadic_block(np.zeros(6), 0, [9], part="coarse")
    array([9., 0., 0., 0., 0., 0.])
    """
    return _replace(triadic_block, wc, values, level, part, axis)
