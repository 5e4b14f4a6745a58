"""A batch of signals larger than one worker's memory, streamed through a dask cluster.

    PYTHONPATH=build/python /usr/bin/python3 demo/dask_batch.py                 # local cluster
    PYTHONPATH=build/python /usr/bin/python3 demo/dask_batch.py --scheduler tcp://host:8786

Without --scheduler it starts two worker processes on loopback, each limited to --worker-memory.
The batch (--signals rows of --length samples) is generated chunk by chunk on the workers and
never exists whole anywhere: each chunk is analysed with ortho_decompose, its details
hard-thresholded, and only the energy kept per signal comes back. A few signals are then redone
in this process, one by one, and must give the same bits.

With --input FILE (a .npy file or a .zarr array, at a path every worker sees) the batch is read
from the file instead, each chunk by the worker that transforms it, and with --output FILE the
thresholded coefficients are written back the same way: the samples never pass through this
process, which is the route to take on a cluster (see bench/compare_batches.py for what the
other routes cost).
"""

import argparse
import time

import dask.array as da
import numpy as np
from distributed import Client, LocalCluster

import multiscale
import multiscale.batches as mb


def kept_energy(wc, coarse, threshold):
    """Energy per signal of the coarse block and the details above the threshold."""
    details = wc[:, coarse:]
    return (wc[:, :coarse] ** 2).sum(axis=1) + da.where(abs(details) > threshold, details ** 2, 0).sum(axis=1)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--scheduler", help="address of an existing scheduler, e.g. tcp://host:8786")
    parser.add_argument("--signals", type=int, default=40960)
    parser.add_argument("--length", type=int, default=4096)
    parser.add_argument("--chunk", type=int, default=512, help="signals per chunk")
    parser.add_argument("--worker-memory", default="256MiB")
    parser.add_argument("--level", type=int, default=4)
    parser.add_argument("--input", help="a .npy file or .zarr array of signals, one per row")
    parser.add_argument("--output", help="a .npy file or .zarr array for the kept coefficients")
    args = parser.parse_args()

    if args.scheduler:
        client = Client(args.scheduler)
    else:
        cluster = LocalCluster(n_workers=2, threads_per_worker=2, processes=True, host="127.0.0.1",
                               dashboard_address=None, memory_limit=args.worker_memory)
        client = Client(cluster)
    limits = [w["memory_limit"] for w in client.scheduler_info()["workers"].values()]

    h = multiscale.orthonormal_filter("daub8")
    if args.input:
        batch = mb.open_batch(args.input, chunk=args.chunk)
        args.signals, args.length = batch.shape
    else:
        batch = da.random.RandomState(7).standard_normal((args.signals, args.length),
                                                         chunks=(args.chunk, args.length))
    wc = mb.map_signals(multiscale.ortho_decompose, batch, args.level, h)
    energy = kept_energy(wc, 1 << args.level, 3.0)
    if args.output:
        kept = da.where(abs(wc) > 3.0, wc, 0)
        kept[:, : 1 << args.level] = wc[:, : 1 << args.level]
        mb.save_batch(kept, args.output)
        print("kept coefficients written to %s by the workers" % args.output)

    start = time.perf_counter()
    result = client.compute(energy).result()
    seconds = time.perf_counter() - start
    size = batch.nbytes
    print("batch: %d signals x %d samples = %.0f MiB; %d workers, memory limit %.0f MiB each"
          % (args.signals, args.length, size / 2**20, len(limits), min(limits) / 2**20))
    print("streamed in %.2f s: %.0f MiB/s, %.0f signals/s" % (seconds, size / 2**20 / seconds,
                                                               args.signals / seconds))

    # The first chunk again, here, one signal at a time.
    first = batch[: args.chunk].compute()
    one_by_one = np.array([kept_energy(da.from_array(multiscale.ortho_decompose(s, args.level, h)[None, :]),
                                       1 << args.level, 3.0).compute()[0] for s in first[:8]])
    same = np.array_equal(one_by_one.view(np.uint64), result[:8].view(np.uint64))
    print("first signals redone in one process: %s" % ("same bits" if same else "DIFFERENT"))
    client.close()
    if not same:
        raise SystemExit(1)


if __name__ == "__main__":
    main()
