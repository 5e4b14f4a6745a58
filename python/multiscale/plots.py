"""The coefficient display of a wavelet pyramid and the time-frequency tiling of a basis, drawn
with matplotlib as the Octave functions of the same names draw them.

Both draw into the axes given (ax=..., default the current axes) and return what they drew.
matplotlib is imported on the first call only, so the module loads without it.

>>> import matplotlib; matplotlib.use("Agg")
>>> import numpy as np, multiscale
>>> x = np.sign(np.sin(2 * np.pi * 3 * np.arange(1024) / 1024))      # a square wave
>>> line = multiscale.plot_coefficients(multiscale.ortho_decompose(x, 3, "db8"), 3)
"""

import numpy as np

from . import _core
from .blocks import _array, _integer, _power, _refuse, packet_block, planar_packet_block

__all__ = ["plot_coefficients", "plot_tiling", "coefficient_spikes", "tiling"]


def _axes(ax):
    if ax is None:
        import matplotlib.pyplot as plt

        ax = plt.gca()
    return ax


def coefficient_spikes(wc, level, scaling="level"):
    """coefficient_spikes(wc, level, scaling="level") -> (x, y)

    The polyline plot_coefficients draws, NaN-separated: for each level j
    (L .. J-1) of a coefficient vector of n = 2^J values, a vertical spike per
    detail k at t = (k + 0.5) / 2^j from height j to j + scale d_k, where the
    scale makes the largest spike 0.45 high in each row ("level") or over all
    rows ("global").

    >>> import numpy as np, multiscale
    >>> x, y = multiscale.coefficient_spikes(np.array([5, 0, 1, -2, 0, 4, 0, -1.0]), 1)
    >>> x[::3].tolist(), y[1::3].tolist()
    ([0.25, 0.75, 0.125, 0.375, 0.625, 0.875], [1.225, 0.55, 2.0, 2.45, 2.0, 1.8875])
    """
    wc = _array("plot_coefficients", wc, 1)
    if wc.ndim != 1:
        _refuse("plot_coefficients", "type", "requires a real coefficient vector",
                _core.MultiscaleTypeError)
    n = wc.size
    J = _power(n)
    if J is None or n < 2:
        _refuse("plot_coefficients", "length", "requires a coefficient length n = 2^J >= 2")
    if isinstance(level, str):
        _refuse("plot_coefficients", "type", "requires a numeric level L",
                _core.MultiscaleTypeError)
    L = _integer("plot_coefficients", "level", level, 0, J - 1)
    if scaling not in ("level", "global"):
        _refuse("plot_coefficients", "option", 'scaling must be "level" or "global"')
    wc = wc.astype(np.float64)
    largest = np.abs(wc[2 ** L:]).max()
    xs, ys = [], []
    for j in range(L, J):
        d = wc[2 ** j:2 ** (j + 1)]
        if scaling == "level":
            largest = np.abs(d).max()
        scale = 0.45 / max(largest, np.finfo(float).tiny)
        t = (np.arange(1, 2 ** j + 1) - 0.5) / 2 ** j
        gap = np.full(2 ** j, np.nan)
        xs.append(np.stack([t, t, gap]).T.ravel())
        ys.append(np.stack([np.full(2 ** j, float(j)), j + scale * d, gap]).T.ravel())
    return np.concatenate(xs), np.concatenate(ys)


def plot_coefficients(wc, level, scaling="level", ax=None):
    """plot_coefficients(wc, level, scaling="level", ax=None) -> Line2D

    Coefficient display of a wavelet pyramid of ortho_decompose or
    symmetric_decompose (n = 2^J values, analysed down to level L): one row of
    spikes per level j = L .. J-1 at height j, each detail at the centre of its
    interval, so a feature at time t lines up across the levels (see
    coefficient_spikes). The coarse block is not drawn.

    >>> import matplotlib; matplotlib.use("Agg")
    >>> import numpy as np, multiscale
    >>> wc = multiscale.ortho_decompose(np.random.default_rng(0).standard_normal(256), 3, "db4")
    >>> line = multiscale.plot_coefficients(wc, 3, scaling="global")
    >>> line.axes.get_yticks().tolist()
    [3, 4, 5, 6, 7]
    """
    x, y = coefficient_spikes(wc, level, scaling)
    J = _power(np.size(wc))
    ax = _axes(ax)
    (line,) = ax.plot(x, y, "b-")
    ax.set_xlim(0, 1)
    ax.set_ylim(int(level) - 0.6, J - 0.4)
    ax.set_yticks(range(int(level), J))
    ax.set_xlabel("position t")
    ax.set_ylabel("level j")
    return line


def _is_basis(blocks, n, D):
    # (level, block) rows whose sample ranges cover 0 .. n-1 once, levels 0 .. min(D, J).
    if blocks.ndim != 2 or blocks.shape[1] != 2 or len(blocks) < 1:
        return False
    if not (np.all(np.isfinite(blocks)) and np.all(blocks == np.round(blocks))):
        return False
    d, b = blocks[:, 0], blocks[:, 1]
    if np.any((d < 0) | (d > min(D, np.log2(n))) | (b < 0) | (b >= 2.0 ** d)):
        return False
    first = b * n / 2.0 ** d
    order = np.argsort(first, kind="stable")
    first, last = first[order], first[order] + n / 2.0 ** d[order]
    return first[0] == 0 and last[-1] == n and np.all(first[1:] == last[:-1])


def _is_planar_basis(blocks, n, D):
    # (level, block row, block column) rows whose squares cover the finest grid once.
    if blocks.ndim != 2 or blocks.shape[1] != 3 or len(blocks) < 1:
        return False
    if not (np.all(np.isfinite(blocks)) and np.all(blocks == np.round(blocks))):
        return False
    d = blocks[:, 0].astype(int)
    if np.any((d < 0) | (d > min(D, np.log2(n))) | np.any(blocks[:, 1:] < 0, axis=1)
              | np.any(blocks[:, 1:] >= 2.0 ** d[:, None], axis=1)):
        return False
    D = d.max()
    covered = np.zeros((2 ** D, 2 ** D), int)
    for (level, i, j) in blocks.astype(int):
        s = 2 ** (D - level)
        covered[i * s:(i + 1) * s, j * s:(j + 1) * s] += 1
    return bool(np.all(covered == 1))


def tiling(coefficients, layout, kind):
    """tiling(coefficients, layout, kind) -> (t0, t1, f0, f1, c, regions)

    The rectangles plot_tiling draws: each coefficient's times t0 .. t1 and
    frequencies f0 .. f1 (both from 0 to 1, f = 1 the Nyquist frequency) and
    its value c, and one [t0, t1, f0, f1] row of regions per block or wavelet
    level. kind "wavelet": coefficients of ortho_decompose, layout the coarsest
    level L. kind "packets" or "cosine": the pruned table (D + 1, n) of
    best_basis on a packet_decompose or cospacket_decompose table and its
    blocks (level, block) as layout. kind "planar_packets": the pruned table of
    planar_packet_decompose ((n, n (D+1)), or a rectangle's (R, C, D+1)) and its
    (level, block row, block column) blocks; one tile per subband, c its rms
    value.

    >>> import numpy as np, multiscale
    >>> t0, t1, f0, f1, c, regions = multiscale.tiling(np.arange(8.0), 1, "wavelet")
    >>> (t1 - t0) @ (f1 - f0)          # the tiles cover the plane once
    1.0
    """
    coefficients = _array("plot_tiling", coefficients, 1).astype(np.float64)
    if isinstance(layout, str):
        _refuse("plot_tiling", "type", "requires a numeric blocks list or level L",
                _core.MultiscaleTypeError)
    layout = np.asarray(layout, dtype=np.float64)
    if kind == "wavelet":
        wc = coefficients.ravel()
        n = wc.size
        J = _power(n)
        if J is None or layout.size != 1 or layout.item() != round(layout.item()) \
                or not 0 <= layout.item() <= J:
            _refuse("plot_tiling", "layout", "requires n = 2^J coefficients and 0 <= L <= J")
        L = int(layout.item())
        k = np.arange(2 ** L)
        t0, t1 = [k / 2 ** L], [(k + 1) / 2 ** L]
        f0, f1 = [np.zeros(2 ** L)], [np.full(2 ** L, 2 ** L / n)]
        regions = [[0, 1, 0, 2 ** L / n]]
        for j in range(L, J):
            regions.append([0, 1, 2 ** j / n, 2 ** (j + 1) / n])
            k = np.arange(2 ** j)
            t0.append(k / 2 ** j)
            t1.append((k + 1) / 2 ** j)
            f0.append(np.full(2 ** j, 2 ** j / n))
            f1.append(np.full(2 ** j, 2 ** (j + 1) / n))
        t0, t1, f0, f1 = map(np.concatenate, (t0, t1, f0, f1))
        return t0, t1, f0, f1, wc, np.array(regions, float)
    if kind in ("packets", "cosine"):
        if coefficients.ndim != 2 or _power(coefficients.shape[1]) is None:
            _refuse("plot_tiling", "length", "requires a table of D+1 rows of n = 2^J samples")
        rows, n = coefficients.shape
        if not _is_basis(layout, n, rows - 1):
            _refuse("plot_tiling", "layout",
                    "requires the blocks list of best_basis for the table: (level, block) rows "
                    "that cover every sample of the table once")
        t0, t1, f0, f1, c, regions = [], [], [], [], [], []
        for d, b in layout.astype(int):
            values = packet_block(coefficients, d, b)[0]
            m = n >> d
            k = np.arange(m)
            if kind == "packets":
                t0.append(k * 2 ** d / n)
                t1.append((k + 1) * 2 ** d / n)
                f0.append(np.full(m, b / 2 ** d))
                f1.append(np.full(m, (b + 1) / 2 ** d))
                regions.append([0, 1, b / 2 ** d, (b + 1) / 2 ** d])
            else:
                t0.append(np.full(m, b / 2 ** d))
                t1.append(np.full(m, (b + 1) / 2 ** d))
                f0.append(k / m)
                f1.append((k + 1) / m)
                regions.append([b / 2 ** d, (b + 1) / 2 ** d, 0, 1])
            c.append(values)
        t0, t1, f0, f1, c = map(np.concatenate, (t0, t1, f0, f1, c))
        return t0, t1, f0, f1, c, np.array(regions, float)
    if kind == "planar_packets":
        if coefficients.ndim == 3:
            # A rectangle's table, (R, C, D+1): the same subbands of the frequency plane.
            rows, cols, planes = coefficients.shape
            if _power(rows) is None or _power(cols) is None:
                _refuse("plot_tiling", "length",
                        "requires a table of (R, C, D+1) with R and C powers of two")
            n, depth = min(rows, cols), planes - 1
        else:
            if coefficients.ndim != 2:
                _refuse("plot_tiling", "length",
                        "requires a table of n = 2^J rows and n*(D+1) columns")
            n, columns = coefficients.shape
            if _power(n) is None or columns < n or columns % n:
                _refuse("plot_tiling", "length",
                        "requires a table of n = 2^J rows and n*(D+1) columns")
            depth = columns // n - 1
        if not _is_planar_basis(layout, n, depth):
            _refuse("plot_tiling", "layout",
                    "requires the blocks list of best_basis for the table: (level, block row, "
                    "block column) rows that cover every pixel once")
        d, i, j = layout.T
        t0, t1 = j / 2 ** d, (j + 1) / 2 ** d
        f0, f1 = i / 2 ** d, (i + 1) / 2 ** d
        c = np.array([np.sqrt(np.mean(planar_packet_block(coefficients, *block)[0] ** 2))
                      for block in layout.astype(int)])
        return t0, t1, f0, f1, c, np.stack([t0, t1, f0, f1], axis=1)
    _refuse("plot_tiling", "option",
            'kind must be "packets", "cosine", "wavelet" or "planar_packets"')


def plot_tiling(coefficients, layout, kind, ax=None):
    """plot_tiling(coefficients, layout, kind, ax=None) -> (tiles, outline)

    Time-frequency tiling of a basis (see tiling for the kinds and what they
    take), each tile shaded by the energy of its coefficient: black for the
    largest, fading to white four decades below. Grey lines outline every block
    and every tile at least 1/128 wide and tall. Returns the tiles'
    PolyCollection and the outlines' Line2D.

    >>> import matplotlib; matplotlib.use("Agg")
    >>> import numpy as np, multiscale
    >>> t = np.arange(512) / 512
    >>> pruned, blocks = multiscale.best_basis(
    ...     multiscale.cospacket_decompose(np.cos(2 * np.pi * 40 * t ** 2), 5), "entropy")
    >>> tiles, outline = multiscale.plot_tiling(pruned, blocks, "cosine")
    """
    t0, t1, f0, f1, c, regions = tiling(coefficients, layout, kind)
    energy = c ** 2
    top = energy.max()
    shade = np.zeros_like(energy) if top == 0 else \
        np.maximum(0, 1 + np.log10(np.maximum(energy, np.finfo(float).tiny) / top) / 4)
    from matplotlib.collections import PolyCollection

    ax = _axes(ax)
    corners = np.stack([np.stack([t0, f0], 1), np.stack([t1, f0], 1), np.stack([t1, f1], 1),
                        np.stack([t0, f1], 1)], axis=1)
    grey = 1 - shade
    tiles = PolyCollection(corners, facecolors=np.stack([grey, grey, grey], 1),
                           edgecolors="none")
    ax.add_collection(tiles)
    visible = np.minimum(t1 - t0, f1 - f0) >= 1 / 128
    boxes = np.concatenate([regions, np.stack([t0, t1, f0, f1], 1)[visible]])
    gap = np.full((len(boxes), 1), np.nan)
    bx = np.concatenate([boxes[:, [0, 1, 1, 0, 0]], gap], 1).ravel()
    by = np.concatenate([boxes[:, [2, 2, 3, 3, 2]], gap], 1).ravel()
    (outline,) = ax.plot(bx, by, "-", color=(0.6, 0.6, 0.6), linewidth=0.5)
    ax.set_xlim(0, 1)
    ax.set_ylim(0, 1)
    if kind == "planar_packets":
        ax.invert_yaxis()
        ax.set_xlabel("horizontal frequency, along the rows (1 = Nyquist)")
        ax.set_ylabel("vertical frequency, down the columns")
    else:
        ax.set_xlabel("time t")
        ax.set_ylabel("frequency f (1 = Nyquist)")
    return tiles, outline
