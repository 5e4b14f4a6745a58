// stationary_decompose and stationary_reconstruct through our host: the table against the pyramids
// of the circular shifts, the synthesis against its slow twin and against the average of the
// shifted pyramid syntheses, round trips and rejections.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "host/inprocess_host.h"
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
using testing_support::BitIdentical;
using testing_support::Near;
using testing_support::orthonormal_filter;
using testing_support::random_signal;
using Vector = std::vector<double>;

// Round trips of orthonormal filters lose a few ulps per stage.
constexpr double kRoundTrip = 1e-12;
// The worked examples divide by sqrt(2) a few times.
constexpr double kExample = 1e-14;

Array decompose(const Array& x, double L, const Vector& h)
{
    return table_cases::analyse("stationary_decompose", x, L, h);
}
Array reconstruct(const Array& table, const Vector& h)
{
    return table_cases::synthesise("stationary_reconstruct", table, h);
}

// Block b of `blocks` equal blocks of column c of a table of n rows.
Vector block(const Vector& table, int n, int c, int blocks, int b)
{
    const int w = n / blocks;
    const auto start = table.begin() + c * n + b * w;
    return Vector(start, start + w);
}

// The `digits` low binary digits of b in reverse order.
int reversed(int b, int digits)
{
    int r = 0;
    for (int k = 0; k < digits; ++k) r |= ((b >> k) & 1) << (digits - 1 - k);
    return r;
}

// x circularly shifted right by t: y[k] = x[(k - t) mod n].
Vector shifted(const Vector& x, int t)
{
    const int n = static_cast<int>(x.size());
    Vector y(n);
    for (int k = 0; k < n; ++k) y[k] = x[slow::mod(k - t, n)];
    return y;
}

// The plain pyramid of x with the slow kernels: details[l - 1] of stage l, coarse after the last.
struct Pyramid {
    std::vector<Vector> details;
    Vector coarse;
};
Pyramid slow_pyramid(const Vector& x, int stages, const Vector& h)
{
    Pyramid p{{}, x};
    for (int l = 1; l <= stages; ++l) {
        p.details.push_back(slow::downhi(p.coarse, slow::mirrorfilt(h)));
        p.coarse = slow::downlo(p.coarse, h);
    }
    return p;
}

// The synthesis straight from its formula: every block becomes
// 0.5 * (uplo(c0) + lshift(uplo(c1)) + uphi(d0) + lshift(uphi(d1))), added in this order.
Vector slow_synthesis(const Vector& table, int n, int D, const Vector& h)
{
    const Vector g = slow::mirrorfilt(h);
    Vector out(table.begin(), table.begin() + n);
    for (int l = D; l >= 1; --l) {
        const int b = n >> (l - 1);
        for (int i = 0; i < (1 << (l - 1)); ++i) {
            const auto half_of = [&](const Vector& v, int offset, int k) {
                return Vector(v.begin() + offset + i * b + k * b / 2,
                              v.begin() + offset + i * b + (k + 1) * b / 2);
            };
            const Vector c0 = slow::uplo(half_of(out, 0, 0), h),
                         c1 = slow::uplo(half_of(out, 0, 1), h);
            const Vector d0 = slow::uphi(half_of(table, l * n, 0), g),
                         d1 = slow::uphi(half_of(table, l * n, 1), g);
            for (int k = 0; k < b; ++k) {
                const int next = slow::mod(k + 1, b);
                out[i * b + k] = 0.5 * (((c0[k] + c1[next]) + d0[k]) + d1[next]);
            }
        }
    }
    return out;
}

// The plain pyramid synthesis of one shift's coefficients, with the slow kernels.
Vector slow_pyramid_synthesis(Vector coarse, const std::vector<Vector>& details, const Vector& h)
{
    for (int l = static_cast<int>(details.size()); l >= 1; --l) {
        const Vector lo = slow::uplo(coarse, h),
                     hi = slow::uphi(details[l - 1], slow::mirrorfilt(h));
        coarse.assign(lo.size(), 0.0);
        for (std::size_t k = 0; k < lo.size(); ++k) coarse[k] = lo[k] + hi[k];
    }
    return coarse;
}

TEST(Known, WorkedExample)
{
    const double r = std::sqrt(2.0);
    const Vector h = {1 / r, 1 / r};
    const Array table = decompose(Array::row({1, 2, 3, 4}), 0, h);
    ASSERT_EQ(table.rows(), 4u);
    ASSERT_EQ(table.cols(), 3u);
    EXPECT_TRUE(
        Near(table.values(), {5, 5, 5, 5, 1 / r, 1 / r, -3 / r, 1 / r, 2, -2, 0, 0}, kExample));
    EXPECT_TRUE(Near(reconstruct(table, h).values(), {1, 2, 3, 4}, kExample));

    // Zeroed coarsest details are averaged over the shifts, not taken from the unshifted pyramid.
    Array zeroed = Array::matrix(4, 3, {5, 5, 5, 5, 1 / r, 1 / r, -3 / r, 1 / r, 0, 0, 0, 0});
    EXPECT_TRUE(Near(reconstruct(zeroed, h).values(), {1.5, 2.5, 2.5, 3.5}, kExample));
}

TEST(BitIdentical, BlocksArePyramidsOfShifts)
{
    for (const auto& [name, h] : table_cases::table_filters()) {
        for (int J : {0, 1, 3, 5, 8, 12}) {
            const int n = 1 << J;
            const Vector x = random_signal(n, 10 + J);
            // Large blocks, split in one pass, show in the first stages of a long signal.
            for (int L = J > 8 ? J - 4 : 0; L <= J; ++L) {
                SCOPED_TRACE(name + " J=" + std::to_string(J) + " L=" + std::to_string(L));
                const int D = J - L;
                const Vector table = decompose(Array::column(x), L, h).values();
                ASSERT_EQ(table.size(), static_cast<std::size_t>(n * (D + 1)));
                for (int l = 1; l <= D; ++l) {
                    for (int b = 0; b < (1 << l); ++b) {
                        const Pyramid p = slow_pyramid(shifted(x, reversed(b, l)), l, h);
                        EXPECT_TRUE(BitIdentical(block(table, n, l, 1 << l, b), p.details[l - 1]))
                            << "column " << l << " block " << b;
                    }
                }
                for (int b = 0; b < (1 << D); ++b) {
                    const Pyramid p = slow_pyramid(shifted(x, reversed(b, D)), D, h);
                    EXPECT_TRUE(BitIdentical(block(table, n, 0, 1 << D, b), p.coarse))
                        << "coarse block " << b;
                }
            }
        }
    }
}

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

TEST(Known, ShiftMovesBlocks)
{
    // Shifting the signal right by one turns block 2^(l-1) of every column into block 0.
    const Vector& h = orthonormal_filter("daub8");
    const Vector x = random_signal(32, 5);
    const Vector tx = decompose(Array::column(x), 0, h).values();
    const Vector ty = decompose(Array::column(shifted(x, 1)), 0, h).values();
    for (int l = 1; l <= 5; ++l) {
        SCOPED_TRACE("column " + std::to_string(l));
        EXPECT_TRUE(
            BitIdentical(block(ty, 32, l, 1 << l, 0), block(tx, 32, l, 1 << l, 1 << (l - 1))));
    }
    EXPECT_TRUE(BitIdentical(block(ty, 32, 0, 32, 0), block(tx, 32, 0, 32, 16)));
}

TEST(RoundTrip, EveryLevelShortAndLongFilters)
{
    for (const char* name : {"haar", "daub4", "daub6", "daub20"}) {
        const Vector& h = orthonormal_filter(name);
        for (int J : {0, 1, 2, 4, 7}) {
            const Vector x = random_signal(1 << J, 7 * J + 1);
            for (int L = 0; L <= J; ++L) {
                SCOPED_TRACE(std::string(name) + " J=" + std::to_string(J) +
                             " L=" + std::to_string(L));
                const Array out = reconstruct(decompose(Array::row(x), L, h), h);
                EXPECT_EQ(out.rows(), 1u);
                EXPECT_TRUE(Near(out.values(), x, kRoundTrip));
            }
        }
    }
}

TEST(Known, SynthesisAveragesShiftedPyramids)
{
    // Any table, edited or not, rebuilds to the mean over the 2^D shifts t of the plain pyramid
    // synthesis of shift t's coefficients, shifted back by t. Shift t's stage-l details are block
    // reversed(t mod 2^l, l) of column l, shifted right by t / 2^l.
    const Vector h = random_signal(6, 77);
    for (auto [J, D] : {std::pair{3, 3}, {5, 2}, {4, 4}}) {
        SCOPED_TRACE("J=" + std::to_string(J) + " D=" + std::to_string(D));
        const int n = 1 << J;
        const Vector table = random_signal(n * (D + 1), 31 * J + D);
        Vector mean(n, 0.0);
        for (int t = 0; t < (1 << D); ++t) {
            std::vector<Vector> details;
            for (int l = 1; l <= D; ++l)
                details.push_back(
                    shifted(block(table, n, l, 1 << l, reversed(t % (1 << l), l)), t >> l));
            const Vector y = shifted(
                slow_pyramid_synthesis(block(table, n, 0, 1 << D, reversed(t, D)), details, h), -t);
            for (int k = 0; k < n; ++k) mean[k] += y[k] / (1 << D);
        }
        EXPECT_TRUE(
            Near(reconstruct(Array::matrix(n, D + 1, table), h).values(), mean, kRoundTrip));
    }
}

TEST(Shapes, RowColumnMatrixAndSingleSample)
{
    table_cases::expect_table_shapes("stationary_decompose", "stationary_reconstruct", 1, 4, 4);

    const Vector& h = orthonormal_filter("daub4");
    const Vector x = random_signal(16, 1);
    // Levels round as floor(v + 0.5).
    EXPECT_TRUE(BitIdentical(decompose(Array::column(x), 1.5, h).values(),
                             decompose(Array::column(x), 2, h).values()));
    EXPECT_TRUE(BitIdentical(decompose(Array::column(x), -0.5, h).values(),
                             decompose(Array::column(x), 0, h).values()));

    // An empty filter zeroes every column once a stage runs.
    EXPECT_EQ(decompose(Array::row({1, 2, 3, 4}), 1, {}).values(), Vector(8, 0.0));
    EXPECT_EQ(reconstruct(Array::matrix(2, 2, {1, 2, 3, 4}), {}).values(), Vector(2, 0.0));
}

TEST(Rejects, AnalysisMessagesInCheckOrder)
{
    // The messages name the plug-in, then the transform, then its driver.
    const Array x = Array::row({1, 2, 3, 4});  // J = 2
    const Array h = Array::row({1, 1});
    const Array cell = Array::zeros(1, 1, host::Kind::cell);
    const std::string below = "TIWTAnalysis requires D < log_2(n)";
    const std::string above = "TIWTAnalysis requires D >= 0";
    std::vector<Rejection> r =
        signal_rejections("stationary_decompose requires three input arguments.",
                          "stationary_transform requires one output argument.",
                          "stationary_transform requires dyadic length",
                          "stationary_decompose requires real double input");
    const std::vector<Rejection> range = {
        // The level and the filter are read before the range of L is checked.
        {{x, Array::zeros(1, 0), cell}, 1, "stationary_decompose requires a nonempty level"},
        {{Array::zeros(1 << 20, 0), Array::scalar(1), h},
         1,
         "stationary_transform requires dyadic length (got 1048576 x 0)"},
        {{x, Array::scalar(-1), cell}, 1, "stationary_decompose requires real double input"},
        {{x, Array::scalar(-1), h}, 1, below},
        {{x, Array::scalar(-0.6), h}, 1, below},
        {{x, Array::scalar(3), h}, 1, above},
        {{Array::scalar(1), Array::scalar(1), h}, 1, above},
        {{x, Array::scalar(-2147483648.0), h}, 1, below},
        {{x, Array::scalar(2147483647.0), h}, 1, above},
    };
    r.insert(r.end(), range.begin(), range.end());
    for (Rejection& c :
         integer_rejections("stationary_decompose", {x, Array::scalar(1), h}, 1, "level"))
        r.push_back(std::move(c));
    expect_rejections("stationary_decompose", r);
}

TEST(Rejects, SynthesisMessagesInCheckOrder)
{
    expect_rejections("stationary_reconstruct", table_rejections("stationary_reconstruct"));
}

}  // namespace
