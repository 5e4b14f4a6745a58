"""Batches on dask: every signal and image of a chunked array, on a cluster of two worker
processes on loopback, bit-identical to the same transforms run one by one in this process."""

import numpy as np
import pytest

import multiscale
import multiscale.batches as mb
from conftest import signal

da = pytest.importorskip("dask.array")
distributed = pytest.importorskip("distributed")

H = multiscale.orthonormal_filter("daub8")
# The event loop library of Debian's distributed warns of its own deprecations.
pytestmark = pytest.mark.filterwarnings("ignore::DeprecationWarning")


@pytest.fixture(scope="module")
def client():
    with distributed.LocalCluster(n_workers=2, threads_per_worker=2, processes=True,
                                  host="127.0.0.1", dashboard_address=None) as cluster, \
            distributed.Client(cluster) as c:
        yield c


# (transform, arguments, signal length); chunks of uneven sizes, the last one short.
SIGNAL_CASES = [
    (multiscale.ortho_decompose, (3, H), 256),
    (multiscale.ortho_reconstruct, (3, H), 256),
    (multiscale.packet_decompose, (4, H), 128),
    (multiscale.stationary_decompose, (2, H), 64),
    (multiscale.cosine_type2, (), 512),
    (multiscale.pyramid_decompose, (2, 2), 243),
]


@pytest.mark.parametrize("transform, args, n", SIGNAL_CASES, ids=lambda v: getattr(v, "__name__", None))
def test_signals_on_the_cluster_equal_one_process(client, transform, args, n):
    x = signal((230, n), n)
    batch = da.from_array(x, chunks=(64, n))
    got = client.compute(mb.map_signals(transform, batch, *args)).result()
    expected = np.stack([transform(row, *args) for row in x])
    assert got.shape == expected.shape
    np.testing.assert_array_equal(got.view(np.uint64), expected.view(np.uint64))


def test_images_on_the_cluster_equal_one_process(client):
    images = signal((12, 64, 64), 5)
    stack = da.from_array(images, chunks=(5, 64, 64))
    got = client.compute(mb.map_images(multiscale.planar_decompose, stack, 2, H)).result()
    expected = np.stack([multiscale.planar_decompose(im, 2, H) for im in images])
    np.testing.assert_array_equal(got.view(np.uint64), expected.view(np.uint64))
    back = client.compute(mb.map_images(multiscale.planar_reconstruct, da.from_array(got, chunks=(4, 64, 64)),
                                        2, H)).result()
    np.testing.assert_allclose(back, images, rtol=0, atol=1e-12)


def test_bad_arguments_raise_before_any_chunk_is_sent():
    batch = da.zeros((10, 100), chunks=(5, 100))
    with pytest.raises(ValueError, match="ortho_decompose requires dyadic length"):
        mb.map_signals(multiscale.ortho_decompose, batch, 1, H)
    for batch, map_batch in [(da.zeros((4, 4, 4)), mb.map_signals), (da.zeros(8), mb.map_signals),
                             (da.zeros((8, 8)), mb.map_images)]:
        with pytest.raises(ValueError, match=r"requires a \d-D array .* \(got \d-D\)") as raised:
            map_batch(multiscale.cosine_type2, batch)
        assert raised.value.identifier == "multiscale:%s:shape" % map_batch.__name__
    with pytest.raises(ValueError, match="planar_decompose requires a square array"):
        mb.map_images(multiscale.planar_decompose, da.zeros((3, 8, 12)), 1, H)


@pytest.mark.parametrize("suffix", [".npy", ".zarr"])
def test_batches_in_files_are_read_and_written_on_the_workers(client, tmp_path, suffix):
    pytest.importorskip("zarr")
    import pickle

    x = signal((300, 256), 9)
    source, target = str(tmp_path / ("x" + suffix)), str(tmp_path / ("wc" + suffix))
    if suffix == ".npy":
        np.save(source, x)
    else:
        da.from_array(x, chunks=(100, 256)).to_zarr(source)
    batch = mb.open_batch(source, chunk=64)
    assert batch.chunks[0] == (64, 64, 64, 64, 44)
    wc = mb.map_signals(multiscale.ortho_decompose, batch, 3, H)
    # What the client sends holds paths and offsets, not samples.
    assert len(pickle.dumps(dict(wc.__dask_graph__()))) < x.nbytes / 20
    client.compute(mb.save_batch(wc, target, compute=False)).result()
    got = np.load(target) if suffix == ".npy" else np.asarray(__import__("zarr").open(target, "r"))
    expected = np.stack([multiscale.ortho_decompose(row, 3, H) for row in x])
    np.testing.assert_array_equal(got.view(np.uint64), expected.view(np.uint64))


def test_file_batches_refuse_other_files(tmp_path):
    for call, name in [(lambda: mb.open_batch(str(tmp_path / "x.csv")), "open_batch"),
                       (lambda: mb.save_batch(da.zeros((2, 2)), str(tmp_path / "y.txt")), "save_batch")]:
        with pytest.raises(ValueError, match="a .npy file or a .zarr array") as raised:
            call()
        assert raised.value.identifier == "multiscale:%s:type" % name


def test_the_module_examples_run():
    import doctest
    assert doctest.testmod(mb, optionflags=doctest.NORMALIZE_WHITESPACE).failed == 0
