// The worker pool runs each worker of a call exactly once, whatever the worker counts of the calls
// before it, and a call made while another thread's call holds the pool still runs every worker.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "kernels/parallel.h"

namespace {

// Runs a call of `workers` workers and expects every index below `workers` to have run once and
// no other.
void expect_each_worker_once(int workers)
{
    std::vector<std::atomic<int>> runs(workers);
    std::atomic<int> strays{0};
    kernels::run_workers(workers, [&](int w) {
        if (w >= 0 && w < workers)
            runs[w].fetch_add(1);
        else
            strays.fetch_add(1);
    });
    ASSERT_EQ(strays.load(), 0) << workers << " workers";
    for (int w = 0; w < workers; ++w) ASSERT_EQ(runs[w].load(), 1) << workers << " workers, " << w;
}

// Calls of few workers after calls of many leave most pool threads out, some of them still
// looking at an earlier call; with and without pauses, so that they are caught both spinning
// and asleep.
TEST(WorkerPool, EachWorkerRunsOnceAcrossChangingCounts)
{
    for (int round = 0; round < 200; ++round) {
        for (int workers : {9, 2, 5, 1, 9, 3}) expect_each_worker_once(workers);
        if (round % 50 == 0) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

TEST(WorkerPool, CallsFromSeveralThreadsRunEveryWorker)
{
    std::vector<std::thread> callers;
    for (int c = 0; c < 4; ++c)
        callers.emplace_back([c] {
            for (int round = 0; round < 100; ++round) expect_each_worker_once(2 + (c + round) % 7);
        });
    for (std::thread& t : callers) t.join();
}

}  // namespace
