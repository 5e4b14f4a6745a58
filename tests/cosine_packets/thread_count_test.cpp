// The cosine packet drivers share the blocks of their levels out over threads: every thread
// count must give the bytes of the serial run.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cosine_packets/local_cosine.h"
#include "tests/support/testing.h"
#include "tests/support/thread_counts.h"

namespace {

TEST(CosinePacketThreads, TableAndSynthesisGiveTheSerialBytes)
{
    // Depth 0 is one block; 5 mixes one long block with many short ones; 16 ends in blocks of 2.
    const int n = 1 << 16;
    const std::size_t N = n;
    const std::vector<double> x = testing_support::random_signal(n, 9);
    for (int D : {0, 5, 16}) {
        SCOPED_TRACE("D=" + std::to_string(D));
        testing_support::expect_same_for_every_thread_count([&] {
            std::vector<double> table(N * (D + 1)), scratch(9 * N);
            double* w = scratch.data();
            cosine_packets::cospacket_decompose(x.data(), table.data(), w, w + 8 * N,
                                                w + 8 * N + N / 2, D, n);
            return table;
        });
        const std::vector<double> table = testing_support::random_signal(N * (D + 1), 10 + D);
        testing_support::expect_same_for_every_thread_count([&] {
            std::vector<double> out(N), scratch(11 * N);
            double* r = scratch.data();
            cosine_packets::cpsynthesis(table.data(), n, D, out.data(), r + 10 * N,
                                        r + 10 * N + N / 2, r + 8 * N, r + 9 * N, r);
            return out;
        });
    }
}

}  // namespace
