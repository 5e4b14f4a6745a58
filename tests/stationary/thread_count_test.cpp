// The translation-invariant tables and their syntheses split independent blocks, output ranges,
// columns and rows of each stage over threads: every thread count must give the bytes of the
// serial run.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "stationary/planar.h"
#include "stationary/translation_invariant.h"
#include "tests/support/fixtures.h"
#include "tests/support/testing.h"
#include "tests/support/thread_counts.h"

namespace {

using testing_support::kUnwritten;

// A signal length 2^J, a filter by name and the depths of its tables.
struct Case {
    int J;
    const char* filter;
    std::vector<int> depths;
};

// A named filter and its mirror ("odd3": three random taps, whose odd length gives the halos of
// the tiles an odd reach and wraps the taps unevenly).
testing_support::FilterPair filter_pair(const std::string& name)
{
    return testing_support::FilterPair(name == "odd3" ? testing_support::random_signal(3, 99)
                                                      : testing_support::orthonormal_filter(name));
}

TEST(StationaryThreads, TableAndSynthesisGiveTheSerialBytes)
{
    // n m large enough for several workers: tiles for the top stages, rows of whole blocks
    // below them, lanes for the deep stages of small blocks.
    for (const Case& c : {Case{18, "haar", {2, 5, 18}}, Case{18, "daub4", {2, 5, 18}},
                          Case{18, "daub8", {2, 5, 18}}, Case{18, "daub20", {2, 5, 18}},
                          Case{20, "daub4", {8}}, Case{20, "odd3", {8}}}) {
        const int n = 1 << c.J;
        const std::vector<double> x = testing_support::random_signal(n, 7);
        const char* name = c.filter;
        const testing_support::FilterPair f = filter_pair(name);
        const std::vector<double>&h = f.h, &g = f.g;
        const int m = f.m();
        for (int D : c.depths) {
            SCOPED_TRACE(std::string(name) + " D=" + std::to_string(D));
            const std::size_t cells = static_cast<std::size_t>(n) * (D + 1);
            std::vector<double> table;
            testing_support::expect_same_for_every_thread_count([&] {
                table.assign(cells, kUnwritten);
                std::vector<double> scratch(6 * n, kUnwritten);
                stationary::tiwt(x.data(), n, D, g.data(), h.data(), m, table.data(),
                                 scratch.data());
                return table;
            });
            testing_support::expect_same_for_every_thread_count([&] {
                std::vector<double> out(n, kUnwritten), scratch(6 * n, kUnwritten);
                stationary::tiwtsynthesis(out.data(), n, D, g.data(), h.data(), m, table.data(),
                                          scratch.data());
                return out;
            });
        }
    }
}

TEST(StationaryThreads, EveryStageCoarseValuesAreThoseOfTheShallowerTables)
{
    // tiwt_stages at every thread count: tiwt's table, and after each stage l < D the coarse
    // values of tiwt's table of l stages, over the paths a stage can take (tiles, ranges, rows of
    // whole blocks, blocks one at a time, lanes).
    for (const Case& c :
         {Case{18, "daub4", {1, 2, 7}}, Case{18, "odd3", {6}}, Case{14, "daub8", {14}},
          Case{9, "daub20", {4, 9}}, Case{3, "haar", {3}}}) {
        const int n = 1 << c.J;
        const std::vector<double> x = testing_support::random_signal(n, 13);
        const std::string name = c.filter;
        const testing_support::FilterPair f = filter_pair(name);
        const std::vector<double>&h = f.h, &g = f.g;
        const int m = f.m();
        const auto table = [&](int D) {
            std::vector<double> t(static_cast<std::size_t>(n) * (D + 1), kUnwritten);
            std::vector<double> scratch(6 * n, kUnwritten);
            stationary::tiwt(x.data(), n, D, g.data(), h.data(), m, t.data(), scratch.data());
            return t;
        };
        for (int D : c.depths) {
            SCOPED_TRACE(name + " J=" + std::to_string(c.J) + " D=" + std::to_string(D));
            std::vector<double> expected = table(D);  // then the coarse column of l = 1 .. D - 1
            for (int l = 1; l < D; ++l) {
                const std::vector<double> shallower = table(l);
                expected.insert(expected.end(), shallower.begin(), shallower.begin() + n);
            }
            testing_support::expect_same_for_every_thread_count([&] {
                std::vector<double> out(expected.size(), kUnwritten);
                std::vector<double> scratch(6 * n, kUnwritten);
                const std::size_t cells = static_cast<std::size_t>(n) * (D + 1);
                stationary::tiwt_stages(x.data(), n, D, g.data(), h.data(), m, out.data(),
                                        out.data() + cells, scratch.data());
                EXPECT_EQ(out, expected);
                return out;
            });
        }
    }
}

TEST(StationaryThreads, PlanarTableAndSynthesisGiveTheSerialBytes)
{
    // Images large enough for several workers; an odd filter length wraps its taps unevenly.
    for (const Case& c :
         {Case{9, "haar", {1, 4}}, Case{9, "daub8", {2, 9}}, Case{10, "odd3", {3}}}) {
        const int n = 1 << c.J;
        const std::vector<double> x = testing_support::random_signal(n * n, 11);
        const std::string name = c.filter;
        const testing_support::FilterPair f = filter_pair(name);
        const std::vector<double>&h = f.h, &g = f.g;
        const int m = f.m();
        for (int D : c.depths) {
            SCOPED_TRACE(name + " J=" + std::to_string(c.J) + " D=" + std::to_string(D));
            const std::size_t cells = static_cast<std::size_t>(n) * n * (3 * D + 1);
            std::vector<double> table;
            testing_support::expect_same_for_every_thread_count([&] {
                table.assign(cells, kUnwritten);
                std::vector<double> scratch(stationary::tiwt2_scratch(n), kUnwritten);
                stationary::tiwt2(x.data(), n, D, g.data(), h.data(), m, table.data(),
                                  scratch.data());
                return table;
            });
            testing_support::expect_same_for_every_thread_count([&] {
                std::vector<double> out(static_cast<std::size_t>(n) * n, kUnwritten);
                std::vector<double> scratch(stationary::tiwt2_scratch(n), kUnwritten);
                stationary::tiwt2synthesis(out.data(), n, D, g.data(), h.data(), m, table.data(),
                                           scratch.data());
                return out;
            });
        }
    }
}

// A rectangle's table and its synthesis hand out the columns and the rows of every stage.
TEST(StationaryThreads, RectangleTableAndSynthesisGiveTheSerialBytes)
{
    const testing_support::FilterPair f("daub8");
    const std::vector<double>&h = f.h, &g = f.g;
    const int m = f.m(), D = 3;
    for (const std::pair<int, int>& shape : {std::pair{128, 512}, std::pair{512, 64}}) {
        const int rows = shape.first, cols = shape.second;  // plain names: lambdas capture them
        const std::size_t area = static_cast<std::size_t>(rows) * cols;
        const std::vector<double> x = testing_support::random_signal(static_cast<int>(area), 9);
        std::vector<double> table;
        testing_support::expect_same_for_every_thread_count([&] {
            table.assign(area * (3 * D + 1), kUnwritten);
            std::vector<double> scratch(stationary::tiwt2_rectangle_scratch(rows, cols),
                                        kUnwritten);
            stationary::tiwt2_rectangular(x.data(), rows, cols, D, g.data(), h.data(), m,
                                          table.data(), scratch.data());
            return table;
        });
        testing_support::expect_same_for_every_thread_count([&] {
            std::vector<double> out(area, kUnwritten);
            std::vector<double> scratch(stationary::tiwt2_rectangle_scratch(rows, cols),
                                        kUnwritten);
            stationary::tiwt2synthesis_rectangular(out.data(), rows, cols, D, g.data(), h.data(), m,
                                                   table.data(), scratch.data());
            return out;
        });
    }
}

}  // namespace
