// packet_decompose and packet_reconstruct through our host: the table against its Gray-code closed
// form, the synthesis against its slow twin and as the transpose of the analysis, energy, every
// basis of a depth-3 tree, and rejections.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "host/inprocess_host.h"
#include "tests/support/packet_bases.h"
#include "tests/support/slow_filters.h"
#include "tests/support/table_cases.h"
#include "tests/support/testing.h"

namespace {

using host::Array;
using table_cases::expect_rejections;
using table_cases::integer_rejections;
using table_cases::Rejection;
using table_cases::signal_rejections;
using table_cases::table_rejections;
using testing_support::bases;
using testing_support::Basis;
using testing_support::BitIdentical;
using testing_support::Near;
using testing_support::orthonormal_filter;
using testing_support::random_signal;
using Vector = std::vector<double>;

// Round trips and energies of orthonormal filters lose a few ulps per level.
constexpr double kRoundTrip = 1e-12;
// The worked examples divide by sqrt(2) a few times.
constexpr double kExample = 1e-14;

Array decompose(const Array& x, double D, const Vector& h)
{
    return table_cases::analyse("packet_decompose", x, D, h);
}
Array reconstruct(const Array& table, const Vector& h)
{
    return table_cases::synthesise("packet_reconstruct", table, h);
}

// Block b of column d of a table of n rows.
Vector block(const Vector& table, int n, int d, int b)
{
    const int w = n >> d;
    const auto start = table.begin() + d * n + b * w;
    return Vector(start, start + w);
}

double dot(const Vector& a, const Vector& b)
{
    double s = 0.0;
    for (std::size_t k = 0; k < a.size(); ++k) s += a[k] * b[k];
    return s;
}

// The synthesis straight from its formula, out = T0 + S1(T1 + S2(... + SD(TD))): each block is its
// table entries plus uplo of its low-pass child plus uphi of its high-pass child, in this order.
Vector slow_synthesis(const Vector& table, int n, int D, const Vector& h)
{
    const Vector g = slow::mirrorfilt(h);
    Vector out = block(table, n, D, 0);
    out.resize(n);
    std::copy(table.begin() + D * n, table.begin() + (D + 1) * n, out.begin());
    for (int d = D - 1; d >= 0; --d) {
        Vector level(n);
        const int b = n >> d;
        for (int i = 0; i < (1 << d); ++i) {
            const int low = 2 * i + i % 2, high = 2 * i + 1 - i % 2;
            const Vector lo =
                slow::uplo(Vector(out.begin() + low * b / 2, out.begin() + (low + 1) * b / 2), h);
            const Vector hi =
                slow::uphi(Vector(out.begin() + high * b / 2, out.begin() + (high + 1) * b / 2), g);
            for (int j = 0; j < b; ++j)
                level[i * b + j] = (table[d * n + i * b + j] + lo[j]) + hi[j];
        }
        out = level;
    }
    return out;
}

TEST(Known, WorkedExamples)
{
    const double r = std::sqrt(2.0);
    const Vector h = {1 / r, 1 / r};
    const Array table = decompose(Array::row({1, 2, 3, 4}), 2, h);
    ASSERT_EQ(table.rows(), 4u);
    ASSERT_EQ(table.cols(), 3u);
    // Column 2 holds low-low, low-high, then high-high before high-low.
    EXPECT_TRUE(
        Near(table.values(), {1, 2, 3, 4, 3 / r, 7 / r, 1 / r, 1 / r, 5, 2, 0, 1}, kExample));

    const auto rebuilt = [&](const Vector& values) {
        return reconstruct(Array::matrix(4, 3, values), h).values();
    };
    EXPECT_TRUE(Near(rebuilt({0, 0, 0, 0, 0, 0, 0, 0, 5, 2, 0, 1}), {1, 2, 3, 4}, kExample));
    EXPECT_TRUE(
        Near(rebuilt({0, 0, 0, 0, 3 / r, 7 / r, 0, 0, 0, 0, 0, 1}), {1, 2, 3, 4}, kExample));
    EXPECT_TRUE(Near(rebuilt({0, 0, 0, 0, 0, 0, 0, 0, 5, 2, 1, 0}), {2, 1, 3, 4}, kExample));
}

TEST(BitIdentical, BlocksFollowGrayCode)
{
    for (const auto& [name, h] : table_cases::table_filters()) {
        const Vector g = slow::mirrorfilt(h);
        for (int J : {0, 1, 3, 5, 8}) {
            const int n = 1 << J;
            const Vector x = random_signal(n, 20 + J);
            for (int D = 0; D <= J; ++D) {
                SCOPED_TRACE(name + " J=" + std::to_string(J) + " D=" + std::to_string(D));
                const Vector table = decompose(Array::column(x), D, h).values();
                ASSERT_EQ(table.size(), static_cast<std::size_t>(n * (D + 1)));
                for (int d = 0; d <= D; ++d) {
                    for (int b = 0; b < (1 << d); ++b) {
                        // Digit k of the Gray code of b, most significant first, picks the stage of
                        // level k.
                        const int c = b ^ (b >> 1);
                        Vector v = x;
                        for (int k = 1; k <= d; ++k)
                            v = (c >> (d - k)) & 1 ? slow::downhi(v, g) : slow::downlo(v, h);
                        EXPECT_TRUE(BitIdentical(block(table, n, d, b), v))
                            << "column " << d << " block " << b;
                    }
                }
            }
        }
    }
}

// At n = 2^10 and 2^12, where the levels of large blocks, split one by one, and the deep levels of
// small blocks both span several levels: each column from the one before, every block's children
// its slow downlo and downhi, the low-pass child first under an even block.
TEST(BitIdentical, AnalysisMatchesSlowTwin)
{
    auto filters = table_cases::table_filters();
    filters.emplace_back("daub8", orthonormal_filter("daub8"));
    for (const auto& [name, h] : filters) {
        const Vector g = slow::mirrorfilt(h);
        for (int J : {10, 12}) {
            const int n = 1 << J;
            const Vector x = random_signal(n, 40 + J);
            Vector slow_table = x;
            for (int d = 0; d < J; ++d) {
                const int half = n >> (d + 1);
                Vector column(n);
                for (int b = 0; b < (1 << d); ++b) {
                    const Vector parent = block(slow_table, n, d, b);
                    const Vector lo = slow::downlo(parent, h), hi = slow::downhi(parent, g);
                    const int low = 2 * b + b % 2, high = 2 * b + 1 - b % 2;
                    std::copy(lo.begin(), lo.end(), column.begin() + low * half);
                    std::copy(hi.begin(), hi.end(), column.begin() + high * half);
                }
                slow_table.insert(slow_table.end(), column.begin(), column.end());
            }
            for (int D = 0; D <= J; ++D) {
                SCOPED_TRACE(name + " J=" + std::to_string(J) + " D=" + std::to_string(D));
                EXPECT_TRUE(
                    BitIdentical(decompose(Array::column(x), D, h).values(),
                                 Vector(slow_table.begin(), slow_table.begin() + (D + 1) * n)));
            }
        }
    }
}

// Up to n = 2^12, where the deep levels of small blocks and the levels above them, block by
// block, both span several levels.
TEST(BitIdentical, SynthesisMatchesSlowTwin)
{
    for (const auto& [name, h] : table_cases::table_filters()) {
        for (int J : {0, 1, 3, 5, 8, 12}) {
            const int n = 1 << J;
            for (int D = 0; D <= J; ++D) {
                SCOPED_TRACE(name + " J=" + std::to_string(J) + " D=" + std::to_string(D));
                const Vector table = random_signal(n * (D + 1), 100 * J + D);
                EXPECT_TRUE(BitIdentical(reconstruct(Array::matrix(n, D + 1, table), h).values(),
                                         slow_synthesis(table, n, D, h)));
            }
        }
    }
}

TEST(Known, SynthesisIsTransposeOfAnalysis)
{
    // <wpd(x), T> = <x, wpsynthesis(T)> for any filter, so the children are read in the order
    // the analysis wrote them.
    const Vector h = random_signal(7, 55);
    for (auto [J, D] : {std::pair{4, 4}, {6, 3}, {2, 2}}) {
        SCOPED_TRACE("J=" + std::to_string(J) + " D=" + std::to_string(D));
        const int n = 1 << J;
        const Vector x = random_signal(n, J);
        const Vector table = random_signal(n * (D + 1), 40 + J);
        const double lhs = dot(decompose(Array::column(x), D, h).values(), table);
        const double rhs = dot(x, reconstruct(Array::matrix(n, D + 1, table), h).values());
        EXPECT_NEAR(lhs, rhs, kRoundTrip * std::abs(lhs) + kRoundTrip);
    }
}

TEST(Known, EveryColumnKeepsTheEnergy)
{
    for (const char* name : {"haar", "daub8", "daub20"}) {
        const Vector x = random_signal(64, 3);
        const Vector table = decompose(Array::column(x), 6, orthonormal_filter(name)).values();
        for (int d = 0; d <= 6; ++d) {
            SCOPED_TRACE(std::string(name) + " column " + std::to_string(d));
            const Vector column(table.begin() + d * 64, table.begin() + (d + 1) * 64);
            EXPECT_NEAR(dot(column, column), dot(x, x), kRoundTrip * dot(x, x));
        }
    }
}

TEST(RoundTrip, EveryBasisOfDepthThree)
{
    const std::vector<Basis> all = bases(0, 0, 3);
    ASSERT_EQ(all.size(), 26u);
    for (const char* name : {"haar", "daub4", "daub20"}) {
        for (int n : {8, 64}) {
            const Vector x = random_signal(n, n);
            const Vector table = decompose(Array::column(x), 3, orthonormal_filter(name)).values();
            for (std::size_t k = 0; k < all.size(); ++k) {
                SCOPED_TRACE(std::string(name) + " n=" + std::to_string(n) + " basis " +
                             std::to_string(k));
                Vector kept(table.size(), 0.0);
                for (auto [d, b] : all[k]) {
                    const int w = n >> d;
                    for (int r = b * w; r < (b + 1) * w; ++r) kept[d * n + r] = table[d * n + r];
                }
                EXPECT_TRUE(
                    Near(reconstruct(Array::matrix(n, 4, kept), orthonormal_filter(name)).values(),
                         x, kRoundTrip));
            }
        }
    }
}

TEST(Known, FullTableGivesDPlusOneTimesTheSignal)
{
    const Vector& h = orthonormal_filter("daub6");
    const Vector x = random_signal(32, 9);
    for (int D = 0; D <= 5; ++D) {
        SCOPED_TRACE("D=" + std::to_string(D));
        Vector expected = x;
        for (double& v : expected) v *= D + 1;
        EXPECT_TRUE(Near(reconstruct(decompose(Array::row(x), D, h), h).values(), expected,
                         kRoundTrip * (D + 1)));
    }
}

TEST(Shapes, RowColumnMatrixAndSingleSample)
{
    table_cases::expect_table_shapes("packet_decompose", "packet_reconstruct", 2, 3, 0);

    const Vector& h = orthonormal_filter("daub4");
    const Vector x = random_signal(16, 1);
    const Array column = decompose(Array::column(x), 2, h);

    // Depths round as floor(v + 0.5); D = J is accepted.
    EXPECT_TRUE(BitIdentical(decompose(Array::column(x), 1.6, h).values(), column.values()));
    EXPECT_TRUE(BitIdentical(decompose(Array::column(x), -0.4, h).values(), x));
    EXPECT_EQ(decompose(Array::column(x), 4, h).cols(), 5u);

    // An empty filter zeroes the columns below the signal.
    Vector zeros = {1, 2, 3, 4};
    zeros.resize(12, 0.0);
    EXPECT_EQ(decompose(Array::row({1, 2, 3, 4}), 2, {}).values(), zeros);
}

TEST(Rejects, AnalysisMessagesInCheckOrder)
{
    const Array x = Array::row({1, 2, 3, 4});  // J = 2
    const Array h = Array::row({1, 1});
    const Array cell = Array::zeros(1, 1, host::Kind::cell);
    const std::string deep = "packet_decompose requires D < log_2(n)";
    const std::string negative = "packet_decompose requires D >= 0";
    std::vector<Rejection> r = signal_rejections("packet_decompose requires three input arguments.",
                                                 "packet_decompose requires one output argument.",
                                                 "packet_decompose requires dyadic length",
                                                 "packet_decompose requires real double input");
    const std::vector<Rejection> range = {
        // The depth and the filter are read before the range of D is checked.
        {{x, Array::zeros(0, 1), cell}, 1, "packet_decompose requires a nonempty depth"},
        {{x, Array::scalar(3), cell}, 1, "packet_decompose requires real double input"},
        {{x, Array::scalar(3), h}, 1, deep},
        {{Array::scalar(1), Array::scalar(1), h}, 1, deep},
        {{x, Array::scalar(2147483647.0), h}, 1, deep},
        {{x, Array::scalar(-0.6), h}, 1, negative},
        {{x, Array::scalar(-2147483648.0), h}, 1, negative},
        // 2^20 rows and no column: no samples to read.
        {{Array::zeros(1 << 20, 0), Array::scalar(0), h},
         1,
         "packet_decompose requires dyadic length (got 1048576 x 0)"},
    };
    r.insert(r.end(), range.begin(), range.end());
    for (Rejection& c :
         integer_rejections("packet_decompose", {x, Array::scalar(1), h}, 1, "depth"))
        r.push_back(std::move(c));
    expect_rejections("packet_decompose", r);
}

TEST(Rejects, SynthesisMessagesInCheckOrder)
{
    expect_rejections("packet_reconstruct", table_rejections("packet_reconstruct"));
}

}  // namespace
