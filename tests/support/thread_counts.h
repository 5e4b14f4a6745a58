// Drivers that split independent work over threads must give, for every thread count, the bytes
// of their serial run.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "kernels/parallel.h"

namespace testing_support {

// Runs run() serially, then with 2, 3 and 8 threads, and expects the same values each time.
template <class Run>
void expect_same_for_every_thread_count(const Run& run)
{
    const int saved = kernels::thread_count();
    kernels::set_thread_count(1);
    const std::vector<double> serial = run();
    for (int threads : {2, 3, 8}) {
        kernels::set_thread_count(threads);
        EXPECT_EQ(run(), serial) << threads << " threads";
    }
    kernels::set_thread_count(saved);
}

}  // namespace testing_support
