"""What a batch costs on a dask cluster, by the route its samples take, against one threaded call
of the same batch in this process: through the client (a NumPy batch shipped in, the result
shipped back), already on the workers (persisted there; the result stays there), and read and
written by the workers where the batch lies (a .npy file, a Zarr array). Every route computes
ortho_decompose of every row and checks the bits of its result against the threaded call.

    PYTHONPATH=build/python /usr/bin/python3 bench/compare_batches.py [--signals 4096]
        [--length 16384] [--workers 4] [--threads-per-worker 1] [--rounds 3] [--dir /tmp]
"""

import argparse
import os
import shutil
import tempfile
import time

import dask.array as da
import numpy as np
from distributed import Client, LocalCluster, wait

import multiscale
import multiscale.batches as mb


def best_of(rounds, run):
    best = float("inf")
    for _ in range(rounds):
        start = time.perf_counter()
        result = run()
        best = min(best, time.perf_counter() - start)
    return best, result


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--signals", type=int, default=4096)
    parser.add_argument("--length", type=int, default=1 << 14)
    parser.add_argument("--workers", type=int, default=4)
    parser.add_argument("--threads-per-worker", type=int, default=1)
    parser.add_argument("--chunk", type=int, default=256, help="signals per chunk")
    parser.add_argument("--rounds", type=int, default=3)
    parser.add_argument("--dir", default=tempfile.gettempdir(), help="where the files go")
    args = parser.parse_args()

    level, wavelet = 3, "db4"
    x = np.random.default_rng(3).standard_normal((args.signals, args.length))
    call, expected = best_of(args.rounds, lambda: multiscale.ortho_decompose(x, level, wavelet))

    cluster = LocalCluster(n_workers=args.workers, threads_per_worker=args.threads_per_worker,
                           processes=True, host="127.0.0.1", dashboard_address=None,
                           memory_limit=0)
    client = Client(cluster)
    folder = tempfile.mkdtemp(dir=args.dir)
    rows = []

    def same(result):
        return np.array_equal(np.asarray(result).view(np.uint64), expected.view(np.uint64))

    try:
        def through_client():
            batch = da.from_array(x, chunks=(args.chunk, -1))
            return client.compute(mb.map_signals(multiscale.ortho_decompose, batch, level,
                                                 wavelet)).result()
        seconds, result = best_of(args.rounds, through_client)
        rows.append(("through the client (NumPy in, NumPy out)", seconds, same(result)))

        on_workers = client.persist(da.from_array(x, chunks=(args.chunk, -1)))
        wait(on_workers)

        def stays_on_workers():
            wc = client.persist(mb.map_signals(multiscale.ortho_decompose, on_workers, level,
                                               wavelet))
            wait(wc)
            return wc
        best = float("inf")
        for _ in range(args.rounds):
            # Each round's result is released before the next, which would find it computed.
            start = time.perf_counter()
            wc = stays_on_workers()
            best = min(best, time.perf_counter() - start)
            ok = same(wc.compute())
            client.cancel(wc)
            del wc
        rows.append(("already on the workers, result kept there", best, ok))
        del on_workers

        for suffix in (".npy", ".zarr"):
            source = os.path.join(folder, "x" + suffix)
            target = os.path.join(folder, "wc" + suffix)
            if suffix == ".npy":
                np.save(source, x)
            else:
                da.from_array(x, chunks=(args.chunk, -1)).to_zarr(source)

            def in_files():
                batch = mb.open_batch(source, chunk=args.chunk)
                wc = mb.map_signals(multiscale.ortho_decompose, batch, level, wavelet)
                client.compute(mb.save_batch(wc, target, compute=False)).result()
            seconds, _ = best_of(args.rounds, in_files)
            written = np.load(target) if suffix == ".npy" else \
                np.asarray(__import__("zarr").open(target, mode="r"))
            rows.append(("read and written by the workers (%s)" % suffix, seconds, same(written)))
    finally:
        client.close()
        cluster.close()
        shutil.rmtree(folder, ignore_errors=True)

    size = x.nbytes / 2 ** 20
    print("batch (%d, %d), %.0f MiB; %d workers x %d threads; ortho_decompose, level %d, %s"
          % (args.signals, args.length, size, args.workers, args.threads_per_worker, level,
             wavelet))
    print("one threaded call in this process: %.3f s" % call)
    print()
    print("| route | seconds | / one threaded call | same bits |")
    print("|---|---|---|---|")
    for name, seconds, ok in rows:
        print("| %s | %.3f | %.1f | %s |" % (name, seconds, seconds / call, "yes" if ok else "NO"))
    if not all(ok for _, _, ok in rows):
        raise SystemExit(1)


if __name__ == "__main__":
    main()
