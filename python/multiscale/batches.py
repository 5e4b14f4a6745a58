"""Transforms of every signal or image of a chunked dask.array.

A batch of signals is a 2-D array (count, n), one signal per row, chunked along the rows; a
stack of images is a 3-D array (count, n, n), chunked along the first axis. Each chunk is
transformed where it lies (on a worker of a distributed cluster, or in threads of this process),
so a batch larger than any one machine's memory streams through the workers chunk by chunk.

>>> import dask.array as da, multiscale, multiscale.batches as mb
>>> x = da.random.RandomState(0).standard_normal((10000, 4096), chunks=(500, 4096))
>>> wc = mb.map_signals(multiscale.ortho_decompose, x, 3, "db4")   # lazy, (10000, 4096)
>>> energy = (wc[:, 8:] ** 2).sum().compute()

The same code runs on a cluster once a client points at its scheduler:

>>> from distributed import Client
>>> client = Client("tcp://scheduler.example.org:8786")          # doctest: +SKIP
"""

import numpy as np

from . import _core

def _refuse(function, reason, text):
    # A ValueError carrying multiscale:<function>:<reason>, as the transforms' errors do.
    error = _core.MultiscaleValueError(text)
    error.identifier = "multiscale:%s:%s" % (function, reason)
    raise error


class _Transform:
    """A function of the compiled module by name: those functions do not pickle, their names do."""

    def __init__(self, name):
        self.name = name

    def __call__(self, *args, **kwargs):
        return getattr(_core, self.name)(*args, **kwargs)


def _shippable(transform):
    name = getattr(transform, "__name__", None)
    if name is not None and getattr(_core, name, None) is transform:
        return _Transform(name)
    return transform  # any other callable travels as dask pickles it


def _signal_block(block, transform, args, kwargs, out_shape):
    # The module's transforms take the chunk's rows as a batch in one call.
    if isinstance(transform, _Transform):
        return transform(block, *args, **kwargs)
    out = np.empty((block.shape[0],) + out_shape)
    for i, signal in enumerate(block):
        out[i] = transform(signal, *args, **kwargs)
    return out


def _image_block(block, transform, args, kwargs, out_shape):
    if isinstance(transform, _Transform):
        return transform(block, *args, **kwargs)
    out = np.empty((block.shape[0],) + out_shape)
    for i, image in enumerate(block):
        out[i] = transform(image, *args, **kwargs)
    return out


def _probe(transform, shape, args, kwargs):
    # One call on zeros: checks the arguments here, before any chunk is sent, and gives the
    # shape of one result.
    return np.shape(transform(np.zeros(shape), *args, **kwargs))


def map_signals(transform, signals, *args, **kwargs):
    """map_signals(transform, signals, *args) -> dask.array

    transform(signal, *args) applied to every row of signals, a 2-D dask.array (count, n)
    (or anything dask.array.asarray takes), chunked along the rows; rows are rechunked whole
    when needed. The result is (count,) + the shape of one transform's result, e.g.
    (count, n) for ortho_decompose and (count, D + 1, n) for packet_decompose, chunked as
    the rows. Bad arguments raise here, as one call would.
    """
    import dask.array as da

    signals = da.asarray(signals)
    if signals.ndim != 2:
        _refuse("map_signals", "shape",
                "map_signals requires a 2-D array of signals, one per row (got %d-D)"
                % signals.ndim)
    signals = signals.rechunk({1: -1}).astype(np.float64)
    transform = _shippable(transform)
    out_shape = _probe(transform, (signals.shape[1],), args, kwargs)
    chunks = (signals.chunks[0],) + tuple((s,) for s in out_shape)
    extra = {"new_axis": list(range(2, 1 + len(out_shape)))} if len(out_shape) > 1 else {}
    return signals.map_blocks(_signal_block, transform, args, kwargs, out_shape,
                              dtype=np.float64, chunks=chunks, **extra)


def map_images(transform, images, *args, **kwargs):
    """map_images(transform, images, *args) -> dask.array

    transform(image, *args) applied to every image of images, a 3-D dask.array (count, n, n)
    chunked along its first axis (e.g. planar_decompose, planar_reconstruct). The result is
    (count, n, n), chunked as the images.
    """
    import dask.array as da

    images = da.asarray(images)
    if images.ndim != 3:
        _refuse("map_images", "shape",
                "map_images requires a 3-D array of images, one per index of axis 0 (got %d-D)"
                % images.ndim)
    images = images.rechunk({1: -1, 2: -1}).astype(np.float64)
    transform = _shippable(transform)
    out_shape = _probe(transform, images.shape[1:], args, kwargs)
    if len(out_shape) != 2:
        _refuse("map_images", "shape", "map_images requires a transform that returns an image")
    chunks = (images.chunks[0],) + tuple((s,) for s in out_shape)
    return images.map_blocks(_image_block, transform, args, kwargs, out_shape,
                             dtype=np.float64, chunks=chunks)
