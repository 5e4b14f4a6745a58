// Declared here: thread_count, set_thread_count, workers_for, run_workers (parallel.cpp);
// run_pieces and WorkerScratch, defined here.
//
// Independent pieces of one driver call spread over several threads. Only work whose pieces read
// and write separate values is split this way, and each piece runs the same code as in a serial
// call, so results are bit-identical for every thread count.
#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>

namespace kernels {

// The threads a call may use, read from the environment once per process (see thread_setting);
// a warning about the setting goes to stderr then, once.
int thread_count();

// Sets the count thread_count() gives from now on (at least 1, not bounded by the cores), for
// tests and benchmarks that compare thread counts within one process.
void set_thread_count(int count);

// The most threads MULTISCALE_THREADS may ask for.
constexpr int kMaxThreads = 1024;

// The thread count a process uses, from MULTISCALE_THREADS and MULTISCALE_THREADS_OVERSUBSCRIBE
// (`threads` and `oversubscribe`, null when unset) on `cores` cores. MULTISCALE_THREADS unset:
// the cores. A positive integer (decimal digits only): that many, at most the cores unless
// MULTISCALE_THREADS_OVERSUBSCRIBE=1, and at most kMaxThreads. Anything else ("", "0", "-1",
// " 3", "2x"): the cores. MULTISCALE_THREADS_OVERSUBSCRIBE is 1 or, unset, empty or 0, off.
// `warning` is empty when both are used as given, else a line for each that is not, naming its
// value and what is used instead.
struct ThreadSetting {
    int count;
    std::string warning;
};
ThreadSetting thread_setting(const char* threads, const char* oversubscribe, int cores);

// Multiply-adds (about 0.05 ms) each extra worker must take on for a call to use it, so that
// waking it costs little beside its share; smaller calls stay serial.
constexpr double kWorkPerWorker = 1 << 20;

// The workers a call of `pieces` independent pieces and about `work` multiply-adds in all
// should use: 1 for small calls, never more than the pieces or thread_count().
int workers_for(int pieces, double work);

// Scratch for the workers past the first, `each` doubles apiece and not zero-filled (the drivers
// write their scratch before they read it); nothing for a serial call.
class WorkerScratch {
public:
    WorkerScratch(int workers, std::size_t each)
        : each_(each),
          more_(workers > 1 ? std::make_unique_for_overwrite<double[]>((workers - 1) * each)
                            : nullptr)
    {
    }
    // Worker w's scratch: the caller's own for worker 0.
    double* of(int worker, double* callers) const
    {
        return worker == 0 ? callers : more_.get() + (worker - 1) * each_;
    }

private:
    std::size_t each_;
    std::unique_ptr<double[]> more_;
};

// Runs worker(w) for w = 0 .. workers-1, worker 0 on the calling thread and the others on the
// threads of a pool kept for the process; returns when all have returned. When the pool is busy
// with another call, the caller runs every worker itself, one after the other.
void run_workers(int workers, const std::function<void(int)>& worker);

// Runs piece(worker, p) for p = 0 .. pieces-1 on `workers` workers; each takes the next pieces not
// yet taken, so uneven pieces share out well. worker < workers names the worker, for per-worker
// scratch. Returns when every piece is done.
template <class Piece>
void run_pieces(int pieces, int workers, const Piece& piece)
{
    if (workers <= 1) {
        for (int p = 0; p < pieces; ++p) piece(0, p);
        return;
    }
    // Many small pieces (the deep levels of a table have thousands) are taken a run at a time,
    // about sixteen runs per worker, so that the workers do not queue on the shared counter.
    const int run = std::max(1, pieces / (16 * workers));
    std::atomic<int> next{0};
    run_workers(workers, [&](int worker) {
        for (int p = next.fetch_add(run, std::memory_order_relaxed); p < pieces;
             p = next.fetch_add(run, std::memory_order_relaxed))
            for (int end = std::min(p + run, pieces); p < end; ++p) piece(worker, p);
    });
}

}  // namespace kernels
