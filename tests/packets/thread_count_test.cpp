// The packet table and its synthesis split independent blocks, subtrees and output ranges of each
// level over threads: every thread count must give the bytes of the serial run.

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "packets/packet_table.h"
#include "packets/planar_table.h"
#include "tests/support/fixtures.h"
#include "tests/support/testing.h"
#include "tests/support/thread_counts.h"

namespace {

using testing_support::kUnwritten;

TEST(PacketThreads, TableAndSynthesisGiveTheSerialBytes)
{
    const int n = 1 << 18;
    const std::vector<double> x = testing_support::random_signal(n, 5);
    for (const char* name : {"haar", "daub4", "daub8", "daub20"}) {
        const testing_support::FilterPair f(name);
        const std::vector<double>&h = f.h, &g = f.g;
        const int m = f.m();
        for (int D : {2, 8, 18}) {
            std::vector<double> table;
            testing_support::expect_same_for_every_thread_count([&] {
                table.assign(static_cast<std::size_t>(n) * (D + 1), kUnwritten);
                std::vector<double> scratch(4 * n, kUnwritten);
                packets::wpd(x.data(), n, D, g.data(), h.data(), m, table.data(), scratch.data());
                return table;
            });
            testing_support::expect_same_for_every_thread_count([&] {
                std::vector<double> out(n, kUnwritten), scratch(3 * n, kUnwritten);
                packets::wpsynthesis(out.data(), n, D, g.data(), h.data(), m, table.data(),
                                     scratch.data());
                return out;
            });
        }
    }
}

// A long signal gives every worker count its own split of the analysis's top levels into tiles
// (with 4 taps three, four and five levels for 2, 3 and 8 workers) above the subtrees, and of the
// synthesis into subtrees and output ranges.
TEST(PacketThreads, LongTableGivesTheSerialBytes)
{
    const int n = 1 << 20, D = 8;
    const std::vector<double> x = testing_support::random_signal(n, 6);
    // An odd filter length gives its halo an odd reach.
    using testing_support::FilterPair;
    for (const FilterPair& f : {FilterPair("daub4"), FilterPair("daub8"),
                                FilterPair(testing_support::random_signal(3, 99))}) {
        const std::vector<double>&h = f.h, &g = f.g;
        const int m = f.m();
        std::vector<double> table;
        testing_support::expect_same_for_every_thread_count([&] {
            table.assign(static_cast<std::size_t>(n) * (D + 1), kUnwritten);
            std::vector<double> scratch(3 * n, kUnwritten);
            packets::wpd(x.data(), n, D, g.data(), h.data(), m, table.data(), scratch.data());
            return table;
        });
        testing_support::expect_same_for_every_thread_count([&] {
            std::vector<double> out(n, kUnwritten), scratch(3 * n, kUnwritten);
            packets::wpsynthesis(out.data(), n, D, g.data(), h.data(), m, table.data(),
                                 scratch.data());
            return out;
        });
    }
}

// The two-dimensional table and its synthesis hand out groups of eight columns and of eight rows
// of every plane.
TEST(PacketThreads, PlanarTableAndSynthesisGiveTheSerialBytes)
{
    const int n = 512;
    const std::size_t area = static_cast<std::size_t>(n) * n;
    const std::vector<double> x = testing_support::random_signal(static_cast<int>(area), 8);
    for (const char* name : {"haar", "daub8"}) {
        const testing_support::FilterPair f(name);
        const std::vector<double>&h = f.h, &g = f.g;
        const int m = f.m();
        for (int D : {1, 4, 9}) {
            std::vector<double> table;
            testing_support::expect_same_for_every_thread_count([&] {
                table.assign(area * (D + 1), kUnwritten);
                std::vector<double> scratch(packets::wpd2_scratch(n), kUnwritten);
                packets::wpd2(x.data(), n, D, g.data(), h.data(), m, table.data(), scratch.data());
                return table;
            });
            testing_support::expect_same_for_every_thread_count([&] {
                std::vector<double> out(area, kUnwritten);
                std::vector<double> scratch(packets::wpsynthesis2_scratch(n), kUnwritten);
                packets::wpsynthesis2(out.data(), n, D, g.data(), h.data(), m, table.data(),
                                      scratch.data());
                return out;
            });
        }
    }
}

// A rectangle's table and its synthesis hand out the columns and the rows of every level.
TEST(PacketThreads, RectangleTableAndSynthesisGiveTheSerialBytes)
{
    const testing_support::FilterPair f("daub8");
    const std::vector<double>&h = f.h, &g = f.g;
    const int m = f.m(), D = 4;
    for (const std::pair<int, int>& shape : {std::pair{128, 512}, std::pair{512, 64}}) {
        const int rows = shape.first, cols = shape.second;  // plain names: lambdas capture them
        const std::size_t area = static_cast<std::size_t>(rows) * cols;
        const std::vector<double> x = testing_support::random_signal(static_cast<int>(area), 9);
        std::vector<double> table;
        testing_support::expect_same_for_every_thread_count([&] {
            table.assign(area * (D + 1), kUnwritten);
            std::vector<double> scratch(packets::planar_rectangle_scratch(rows, cols), kUnwritten);
            packets::wpd2_rectangular(x.data(), rows, cols, D, g.data(), h.data(), m, table.data(),
                                      scratch.data());
            return table;
        });
        testing_support::expect_same_for_every_thread_count([&] {
            std::vector<double> out(area, kUnwritten);
            std::vector<double> scratch(packets::planar_rectangle_scratch(rows, cols), kUnwritten);
            packets::wpsynthesis2_rectangular(out.data(), rows, cols, D, g.data(), h.data(), m,
                                              table.data(), scratch.data());
            return out;
        });
    }
}

}  // namespace
