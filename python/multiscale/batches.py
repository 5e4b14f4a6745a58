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

A batch kept in a file never needs to pass through the client: open_batch reads a .npy file or a
Zarr array where it lies, each chunk by the worker that transforms it, and save_batch writes a
result the same way (the path must be one the workers see, a shared file system or a Zarr store
they reach):

>>> batch = mb.open_batch("signals.npy", chunk=500)              # doctest: +SKIP
>>> mb.save_batch(mb.map_signals(multiscale.ortho_decompose, batch, 3, "db4"), "wc.zarr")  # doctest: +SKIP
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


def _zarr_path(path):
    return str(path).rstrip("/").endswith(".zarr")


def _npy_rows(path, bounds, block_id=None):
    # Rows bounds[i] .. bounds[i+1] of a .npy file, read by whoever runs the task.
    start, stop = bounds[block_id[0]], bounds[block_id[0] + 1]
    return np.array(np.load(path, mmap_mode="r")[start:stop])


def open_batch(path, chunk=None):
    """open_batch(path, chunk=None) -> dask.array

    A batch in a file as a dask.array chunked along its first axis (chunk
    rows or images per chunk; None: about 64 MiB per chunk), read where it
    lies: a .npy file (memory-mapped by each task, so a worker reads only its
    rows) or a Zarr array (a path ending in .zarr, through dask's from_zarr).
    Nothing but the file's header is read here.

    >>> import numpy as np, os, tempfile, multiscale.batches as mb
    >>> path = os.path.join(tempfile.mkdtemp(), "x.npy")
    >>> np.save(path, np.arange(24.0).reshape(6, 4))
    >>> batch = mb.open_batch(path, chunk=4)
    >>> batch.chunks, float(batch.sum().compute())
    (((4, 2), (4,)), 276.0)
    """
    import dask.array as da

    path = str(path)
    if _zarr_path(path):
        import zarr

        stored = zarr.open(path, mode="r")
        rows = chunk or _rows_per_chunk(stored.shape, stored.dtype.itemsize)
        return da.from_zarr(path, chunks=(rows,) + tuple(-1 for _ in stored.shape[1:]))
    if not path.endswith(".npy"):
        _refuse("open_batch", "type", "open_batch reads a .npy file or a .zarr array (got %r)" % path)
    header = np.load(path, mmap_mode="r")
    shape, dtype = header.shape, header.dtype
    del header
    if len(shape) < 1 or shape[0] == 0:
        _refuse("open_batch", "shape", "open_batch requires a batch along the first axis")
    rows = chunk or _rows_per_chunk(shape, dtype.itemsize)
    bounds = list(range(0, shape[0], rows)) + [shape[0]]
    chunks = (tuple(np.diff(bounds)),) + tuple((s,) for s in shape[1:])
    return da.map_blocks(_npy_rows, path, bounds, dtype=dtype, chunks=chunks,
                         meta=np.empty((0,) * len(shape), dtype))


def _rows_per_chunk(shape, itemsize):
    row = itemsize * int(np.prod(shape[1:], dtype=np.int64))
    return max(1, min(shape[0], (64 << 20) // max(row, 1)))


def _write_npy(block, path, block_info=None):
    # Writes this chunk's rows into the .npy file created by save_batch; returns a token.
    start = block_info[0]["array-location"][0][0]
    out = np.load(path, mmap_mode="r+")
    out[start:start + block.shape[0]] = block
    out.flush()
    del out
    return np.zeros((block.shape[0],) + (1,) * (block.ndim - 1), np.int8)


def save_batch(batch, path, compute=True):
    """save_batch(batch, path, compute=True) -> None or dask.array

    Writes a dask.array, chunk by chunk, where the workers compute it: into a
    .npy file (created here with the batch's shape and dtype, each worker then
    writing its rows in place; chunks must span every axis but the first) or a
    Zarr array (a path ending in .zarr, through dask's to_zarr). Nothing but
    the header passes through the client. compute=False returns the lazy
    writes instead, to compute with other work.

    >>> import numpy as np, os, tempfile, dask.array as da, multiscale.batches as mb
    >>> path = os.path.join(tempfile.mkdtemp(), "y.npy")
    >>> mb.save_batch(da.ones((5, 3), chunks=(2, 3)), path)
    >>> np.load(path).sum()
    15.0
    """
    import dask.array as da

    path = str(path)
    batch = da.asarray(batch)
    if _zarr_path(path):
        return da.to_zarr(batch, path, overwrite=True, compute=compute)
    if not path.endswith(".npy"):
        _refuse("save_batch", "type", "save_batch writes a .npy file or a .zarr array (got %r)" % path)
    batch = batch.rechunk({axis: -1 for axis in range(1, batch.ndim)})
    np.lib.format.open_memmap(path, mode="w+", dtype=batch.dtype, shape=batch.shape).flush()
    writes = batch.map_blocks(_write_npy, path, dtype=np.int8,
                              chunks=(batch.chunks[0],) + ((1,),) * (batch.ndim - 1))
    if not compute:
        return writes
    writes.compute()
    return None
