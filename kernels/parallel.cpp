#include "kernels/parallel.h"

#include <pthread.h>
#if defined(__linux__)
#include <sched.h>
#endif

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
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

// MULTISCALE_THREADS, with its warning printed the first time it is read.
std::atomic<int>& chosen_count()
{
    static std::atomic<int> count{[] {
        const ThreadSetting setting =
            thread_setting(std::getenv("MULTISCALE_THREADS"),
                           std::getenv("MULTISCALE_THREADS_OVERSUBSCRIBE"), cores_available());
        if (!setting.warning.empty()) std::fputs(setting.warning.c_str(), stderr);
        return setting.count;
    }()};
    return count;
}

// Waits until ready() holds: spinning for up to kSpinMicroseconds, since a pool's calls often
// follow one another within microseconds and a thread woken from sleep takes tens of them to run,
// then sleeping on `word` until it changes from the value seen.
constexpr double kSpinMicroseconds = 50;

template <class Word, class Ready>
void await(const std::atomic<Word>& word, const Ready& ready)
{
    const auto start = std::chrono::steady_clock::now();
    for (int k = 0; !ready(); ++k) {
        if (k % 64 == 63 &&
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
                    .count() > kSpinMicroseconds) {
            for (Word seen = word.load(std::memory_order_acquire); !ready();
                 seen = word.load(std::memory_order_acquire))
                word.wait(seen, std::memory_order_acquire);
            return;
        }
#if defined(__x86_64__) || defined(__i386__)
        __builtin_ia32_pause();
#endif
    }
}

// Threads that wait until a call hands them work. One call uses the pool at a time; a call that
// finds it busy (another thread of the caller's program is running one) runs serially instead.
// A call publishes its job and its helper count in one word, so that a thread still looking at
// an earlier call cannot take part in the next one by mistake. The pool is joined when the
// library is unloaded or the process ends.
class Pool {
public:
    ~Pool()
    {
        stopping_.store(true, std::memory_order_relaxed);
        ticket_.fetch_add(kGeneration, std::memory_order_release);
        ticket_.notify_all();
        for (std::thread& t : threads_) t.join();
    }

    void run(int workers, const std::function<void(int)>& worker)
    {
        std::unique_lock busy(busy_, std::try_to_lock);
        if (!busy.owns_lock()) {
            for (int w = 0; w < workers; ++w) worker(w);
            return;
        }
        const int helpers = std::min(workers - 1, static_cast<int>(kGeneration - 1));
        while (static_cast<int>(threads_.size()) < helpers) {
            const int index = static_cast<int>(threads_.size()) + 1;
            threads_.emplace_back([this, index] { serve(index); });
        }
        job_ = &worker;
        finished_.store(0, std::memory_order_relaxed);
        const std::uint64_t generation = ticket_.load(std::memory_order_relaxed) / kGeneration + 1;
        ticket_.store(generation * kGeneration + static_cast<std::uint64_t>(helpers),
                      std::memory_order_release);
        ticket_.notify_all();
        worker(0);
        for (int w = helpers + 1; w < workers; ++w) worker(w);
        await(finished_, [&] { return finished_.load(std::memory_order_acquire) == helpers; });
        job_ = nullptr;
    }

private:
    // A ticket holds the call's generation times kGeneration plus its helper count.
    static constexpr std::uint64_t kGeneration = std::uint64_t{1} << 20;

    void serve(int index)
    {
        std::uint64_t seen = 0;  // the generation of the last call looked at
        for (;;) {
            std::uint64_t ticket = 0;
            await(ticket_, [&] {
                ticket = ticket_.load(std::memory_order_acquire);
                return ticket / kGeneration != seen;
            });
            if (stopping_.load(std::memory_order_relaxed)) return;
            seen = ticket / kGeneration;
            if (index > static_cast<int>(ticket % kGeneration)) continue;
            (*job_)(index);
            if (finished_.fetch_add(1, std::memory_order_acq_rel) + 1 ==
                static_cast<int>(ticket % kGeneration))
                finished_.notify_one();
        }
    }

    std::mutex busy_;  // held by the call using the pool
    std::vector<std::thread> threads_;
    // The job of the current call: written before its ticket is published, read by its helpers
    // only, and left alone until all of them have finished.
    const std::function<void(int)>* job_ = nullptr;
    std::atomic<std::uint64_t> ticket_{0};
    std::atomic<int> finished_{0};
    std::atomic<bool> stopping_{false};
};

// The pool of this process, made on first use and joined when the library is unloaded or the
// process ends. A child made by fork holds only the thread that forked: it leaves its parent's
// pool as it stands (its threads are not in the child, and another thread of the parent may have
// been in the middle of a call on it) and makes its own on first use.
class ProcessPool {
public:
    constexpr ProcessPool() = default;
    ~ProcessPool() { delete pool_.load(std::memory_order_acquire); }

    Pool& get()
    {
        if (Pool* pool = pool_.load(std::memory_order_acquire)) return *pool;
        std::lock_guard making(making_);
        if (!watching_forks_) {
            pthread_atfork(before_fork, after_fork_in_parent, after_fork_in_child);
            watching_forks_ = true;
        }
        Pool* pool = pool_.load(std::memory_order_relaxed);
        if (pool == nullptr) {
            pool = new Pool;
            pool_.store(pool, std::memory_order_release);
        }
        return *pool;
    }

private:
    // Neither the pool nor the thread count is half made while the process forks.
    static void before_fork();
    static void after_fork_in_parent();
    static void after_fork_in_child();

    std::mutex making_;  // held while the pool is made, and through fork
    std::atomic<Pool*> pool_{nullptr};
    bool watching_forks_ = false;
};

constinit ProcessPool process_pool;

void ProcessPool::before_fork()
{
    thread_count();
    process_pool.making_.lock();
}

void ProcessPool::after_fork_in_parent() { process_pool.making_.unlock(); }

void ProcessPool::after_fork_in_child()
{
    process_pool.pool_.store(nullptr, std::memory_order_relaxed);
    process_pool.making_.unlock();
}

}  // namespace

ThreadSetting thread_setting(const char* threads, const char* oversubscribe, int cores)
{
    cores = std::max(cores, 1);
    ThreadSetting setting{cores, {}};
    bool beyond_cores = false;
    if (oversubscribe != nullptr && std::strcmp(oversubscribe, "1") == 0)
        beyond_cores = true;
    else if (oversubscribe != nullptr && *oversubscribe != '\0' &&
             std::strcmp(oversubscribe, "0") != 0)
        setting.warning += "multiscale: MULTISCALE_THREADS_OVERSUBSCRIBE=\"" +
                           std::string(oversubscribe) + "\" is neither 0 nor 1; using 0\n";
    if (threads == nullptr) return setting;

    // The value's digits, saturating at one past kMaxThreads.
    long asked = 0;
    const char* c = threads;
    for (; *c >= '0' && *c <= '9'; ++c) asked = std::min(asked * 10 + (*c - '0'), kMaxThreads + 1L);
    const std::string named = "multiscale: MULTISCALE_THREADS=\"" + std::string(threads) + "\"";
    const auto use = [&](int count, const std::string& why) {
        setting.count = count;
        setting.warning += named + why + "; using " + std::to_string(count) +
                           (count == 1 ? " thread\n" : " threads\n");
    };
    if (c == threads || *c != '\0' || asked == 0)
        use(cores, " is not a positive integer");
    else if (asked > cores && !beyond_cores)
        use(cores, " is more than the " + std::to_string(cores) +
                       (cores == 1 ? " core" : " cores") +
                       " this process may use (MULTISCALE_THREADS_OVERSUBSCRIBE=1 allows more)");
    else if (asked > kMaxThreads)
        use(kMaxThreads, " is more than " + std::to_string(kMaxThreads));
    else
        setting.count = static_cast<int>(asked);
    return setting;
}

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
    process_pool.get().run(workers, worker);
}

}  // namespace kernels
