#include "kernels/parallel.h"

#if defined(__linux__)
#include <sched.h>
#endif

#include <algorithm>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <thread>
#include <vector>

namespace kernels {
namespace {

// The cores this process may run on (its affinity mask, where the system tells it).
int cores_available()
{
#if defined(__linux__)
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof set, &set) == 0) return std::max(CPU_COUNT(&set), 1);
#endif
    return std::max(static_cast<int>(std::thread::hardware_concurrency()), 1);
}

int threads_from_environment()
{
    if (const char* text = std::getenv("MULTISCALE_THREADS")) {
        char* end = nullptr;
        const long v = std::strtol(text, &end, 10);
        if (end != text && *end == '\0' && v > 0) return static_cast<int>(std::min(v, 1024L));
    }
    return cores_available();
}

std::atomic<int>& chosen_count()
{
    static std::atomic<int> count{threads_from_environment()};
    return count;
}

// Threads that sleep until a call hands them work. One call uses the pool at a time; a call that
// finds it busy (another thread of the caller's program is running one) runs serially instead.
// The pool is joined when the library is unloaded or the process ends.
class Pool {
public:
    ~Pool()
    {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        for (std::thread& t : threads_) t.join();
    }

    void run(int workers, const std::function<void(int)>& worker)
    {
        std::unique_lock busy(busy_, std::try_to_lock);
        if (!busy.owns_lock()) {
            for (int w = 0; w < workers; ++w) worker(w);
            return;
        }
        {
            std::lock_guard lock(mutex_);
            while (static_cast<int>(threads_.size()) < workers - 1) {
                const int index = static_cast<int>(threads_.size()) + 1;
                threads_.emplace_back([this, index] { serve(index); });
            }
            job_ = &worker;
            helpers_ = workers - 1;
            finished_ = 0;
            ++generation_;
        }
        wake_.notify_all();
        worker(0);
        std::unique_lock lock(mutex_);
        done_.wait(lock, [&] { return finished_ == helpers_; });
        job_ = nullptr;
    }

private:
    void serve(int index)
    {
        long seen = 0;
        std::unique_lock lock(mutex_);
        for (;;) {
            wake_.wait(lock, [&] { return stopping_ || generation_ != seen; });
            if (stopping_) return;
            seen = generation_;
            if (index > helpers_) continue;
            const std::function<void(int)>* job = job_;
            lock.unlock();
            (*job)(index);
            lock.lock();
            if (++finished_ == helpers_) done_.notify_one();
        }
    }

    std::mutex busy_;   // held by the call using the pool
    std::mutex mutex_;  // guards everything below
    std::condition_variable wake_, done_;
    std::vector<std::thread> threads_;
    const std::function<void(int)>* job_ = nullptr;
    int helpers_ = 0;
    int finished_ = 0;
    long generation_ = 0;
    bool stopping_ = false;
};

}  // namespace

int thread_count() { return chosen_count().load(std::memory_order_relaxed); }

void set_thread_count(int count)
{
    chosen_count().store(std::max(count, 1), std::memory_order_relaxed);
}

int workers_for(int pieces, double work)
{
    const double affordable = work / kWorkPerWorker;
    if (pieces < 2 || affordable < 2.0) return 1;
    return std::min({thread_count(), pieces, static_cast<int>(std::min(affordable, 1024.0))});
}

void run_workers(int workers, const std::function<void(int)>& worker)
{
    static Pool pool;
    pool.run(workers, worker);
}

}  // namespace kernels
