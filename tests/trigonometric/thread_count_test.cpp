// The DCT-IV shares the butterflies of its stages out over threads: every thread count must give
// the bytes of the serial run, with its tables made per call or beforehand.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kernels/dct4.h"
#include "tests/support/testing.h"
#include "tests/support/thread_counts.h"
#include "trigonometric/fault_in.h"

namespace {

using testing_support::kUnwritten;

TEST(CosineType4Threads, BothRoutesGiveTheSerialBytes)
{
    // 2^8 stays serial; 2^16 runs its last stages in tiles; 2^19 has more blocks than workers.
    for (int n : {1 << 8, 1 << 16, 1 << 19}) {
        SCOPED_TRACE("n=" + std::to_string(n));
        const std::size_t N = n;
        const std::vector<double> x = testing_support::random_signal(n, 31);
        std::vector<double> tables(kernels::cosine_type4_table_size(n));
        kernels::cosine_type4_tables(n, tables.data());
        testing_support::expect_same_for_every_thread_count([&] {
            std::vector<double> y(N, kUnwritten), work(8 * N, kUnwritten);
            kernels::cosine_type4(x.data(), y.data(), work.data(), n);
            return y;
        });
        testing_support::expect_same_for_every_thread_count([&] {
            std::vector<double> y(N, kUnwritten), work(4 * N, kUnwritten);
            kernels::cosine_type4(x.data(), y.data(), work.data(), tables.data(), n);
            return y;
        });
    }
}

TEST(CosineType4Threads, WorkAreaFaultedInOnWorkers)
{
    // The plug-in's route past its kept tables: the work area is written NaN page by page on the
    // workers (here as soon as it spans several pieces), then the kernel runs on it.
    const int n = 1 << 18;
    const std::size_t N = n;
    const std::vector<double> x = testing_support::random_signal(n, 37);
    testing_support::expect_same_for_every_thread_count([&] {
        std::vector<double> y(N, kUnwritten), work(8 * N, 0.0);
        trigonometric::fault_in(work.data(), work.size());
        kernels::cosine_type4(x.data(), y.data(), work.data(), n);
        return y;
    });
}

}  // namespace
