// The cosine packet drivers share the blocks of their levels out over threads: every thread
// count must give the bytes of the serial run.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cosine_packets/local_cosine.h"
#include "tests/support/testing.h"
#include "tests/support/thread_counts.h"

namespace {

using testing_support::kUnwritten;

TEST(CosinePacketThreads, TableAndSynthesisGiveTheSerialBytes)
{
    // Depth 0 is one block; 5 mixes one long block with many short ones; 16 ends in blocks of 2.
    // From 2^17 level 0 is transformed on every worker after the other levels.
    const struct {
        int n, D;
    } cases[] = {{1 << 16, 0}, {1 << 16, 5}, {1 << 16, 16}, {1 << 17, 0}, {1 << 17, 3}};
    for (const auto& c : cases) {
        const int n = c.n, D = c.D;
        const std::size_t N = n;
        SCOPED_TRACE("n=" + std::to_string(n) + " D=" + std::to_string(D));
        const std::vector<double> x = testing_support::random_signal(n, 9);
        testing_support::expect_same_bytes_for_every_thread_count([&] {
            std::vector<double> table(N * (D + 1), kUnwritten), scratch(9 * N, kUnwritten);
            double* w = scratch.data();
            cosine_packets::cospacket_decompose(x.data(), table.data(), w, w + 8 * N,
                                                w + 8 * N + N / 2, D, n);
            return table;
        });
        const std::vector<double> table = testing_support::random_signal(N * (D + 1), 10 + D);
        testing_support::expect_same_bytes_for_every_thread_count([&] {
            std::vector<double> out(N, kUnwritten), scratch(11 * N, kUnwritten);
            double* r = scratch.data();
            cosine_packets::cpsynthesis(table.data(), n, D, out.data(), r + 10 * N,
                                        r + 10 * N + N / 2, r + 8 * N, r + 9 * N, r);
            return out;
        });
    }
}

}  // namespace
