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

TEST(StationaryThreads, TableAndSynthesisGiveTheSerialBytes)
{
    // n m large enough for several workers: tiles for the top stages, rows of whole blocks
    // below them, lanes for the deep stages of small blocks.
    struct Case {
        int J;
        const char* filter;
        std::vector<int> depths;
    };
    for (const Case& c : {Case{18, "haar", {2, 5, 18}}, Case{18, "daub4", {2, 5, 18}},
                          Case{18, "daub8", {2, 5, 18}}, Case{18, "daub20", {2, 5, 18}},
                          Case{20, "daub4", {8}}, Case{20, "odd3", {8}}}) {
        const int n = 1 << c.J;
        const std::vector<double> x = testing_support::random_signal(n, 7);
        const char* name = c.filter;
        // An odd filter length gives the halos of the tiles an odd reach.
        const testing_support::FilterPair f(std::string(name) == "odd3"
                                                ? testing_support::random_signal(3, 99)
                                                : testing_support::orthonormal_filter(name));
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

TEST(StationaryThreads, PlanarTableAndSynthesisGiveTheSerialBytes)
{
    // Images large enough for several workers; an odd filter length wraps its taps unevenly.
    struct Case {
        int J;
        const char* filter;
        std::vector<int> depths;
    };
    for (const Case& c :
         {Case{9, "haar", {1, 4}}, Case{9, "daub8", {2, 9}}, Case{10, "odd3", {3}}}) {
        const int n = 1 << c.J;
        const std::vector<double> x = testing_support::random_signal(n * n, 11);
        const std::string name = c.filter;
        const testing_support::FilterPair f(name == "odd3"
                                                ? testing_support::random_signal(3, 99)
                                                : testing_support::orthonormal_filter(name));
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
    for (const auto [rows, cols] : {std::pair{128, 512}, std::pair{512, 64}}) {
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
