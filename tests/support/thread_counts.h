// Drivers that split independent work over threads must give, for every thread count, the bytes
// of their serial run.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

#include "kernels/parallel.h"

namespace testing_support {

// What the runs' outputs and scratch start as: an element left unwritten, or read before it is
// written, makes the comparison fail (NaN equals nothing), as the plug-ins' results and scratch
// start as NaN under our own host.
inline constexpr double kUnwritten = std::numeric_limits<double>::quiet_NaN();

// Runs run() serially, then with 2, 3, 5, 7 and 8 threads, and expects the same values each time:
// counts that are not powers of two leave work over after whole shares.
template <class Run>
void expect_same_for_every_thread_count(const Run& run)
{
    const int saved = kernels::thread_count();
    kernels::set_thread_count(1);
    const std::vector<double> serial = run();
    for (int threads : {2, 3, 5, 7, 8}) {
        kernels::set_thread_count(threads);
        EXPECT_EQ(run(), serial) << threads << " threads";
    }
    kernels::set_thread_count(saved);
}

// The same for outputs that may hold NaN (from NaN inputs): each value is compared by its bytes,
// as its two 32-bit halves.
template <class Run>
void expect_same_bytes_for_every_thread_count(const Run& run)
{
    expect_same_for_every_thread_count([&] {
        std::vector<double> halves;
        for (double x : run()) {
            std::uint64_t b;
            std::memcpy(&b, &x, sizeof b);
            halves.push_back(static_cast<double>(b >> 32));
            halves.push_back(static_cast<double>(b & 0xffffffffu));
        }
        return halves;
    });
}

}  // namespace testing_support
