// The plans' scratch pool: blocks alive at once never share storage, a released block serves
// the next call that fits, and threads taking and releasing blocks at once keep their own.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "host/plan.h"

namespace {

bool aligned(const double* p) { return reinterpret_cast<std::uintptr_t>(p) % 64 == 0; }

TEST(Scratch, LiveBlocksAreAlignedAndDisjoint)
{
    // More blocks than the pool keeps, one beyond the largest it keeps, one empty.
    const std::size_t sizes[] = {1, 7, 4096, 4096, 100, host::kScratchKept + 1, 0, 3};
    std::vector<std::unique_ptr<host::plan::Scratch>> live;
    for (std::size_t size : sizes) {
        live.push_back(std::make_unique<host::plan::Scratch>(size));
        for (std::size_t i = 0; i < size; ++i)
            live.back()->data()[i] = static_cast<double>(live.size());
    }
    for (std::size_t b = 0; b < live.size(); ++b) {
        SCOPED_TRACE("block " + std::to_string(b) + " of " + std::to_string(sizes[b]));
        if (sizes[b] == 0) continue;
        EXPECT_TRUE(aligned(live[b]->data()));
        for (std::size_t i = 0; i < sizes[b]; ++i)
            ASSERT_EQ(live[b]->data()[i], static_cast<double>(b + 1)) << "element " << i;
    }
}

TEST(Scratch, ReleasedBlockServesTheNextCallThatFits)
{
    // Larger than any block the other tests leave in the pool, so only this one fits.
    constexpr std::size_t kLarge = std::size_t{3} << 20;
    const double* first = nullptr;
    {
        const host::plan::Scratch s(kLarge);
        first = s.data();
    }
    const host::plan::Scratch smaller(kLarge);
    EXPECT_EQ(smaller.data(), first);
}

TEST(Scratch, ThreadsKeepTheirOwnBlocks)
{
    constexpr int kThreads = 8, kRounds = 300;
    std::vector<int> corrupted(kThreads, 0);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([t, &corrupted] {
            for (int round = 0; round < kRounds; ++round) {
                const std::size_t size =
                    64 + static_cast<std::size_t>((t * 131 + round * 17) % 2000);
                const host::plan::Scratch s(2 * size);
                for (std::size_t i = 0; i < 2 * size; ++i) s.data()[i] = t;
                std::this_thread::yield();
                for (std::size_t i = 0; i < 2 * size; ++i) corrupted[t] += s.data()[i] != t;
            }
        });
    for (std::thread& thread : threads) thread.join();
    for (int t = 0; t < kThreads; ++t) EXPECT_EQ(corrupted[t], 0) << "thread " << t;
}

}  // namespace
