// planar_decompose and planar_reconstruct through our host, against a slow two-dimensional
// transform built from the slow filter stages and against the one-dimensional plug-in.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "host/inprocess_host.h"
#include "orthogonal/planar.h"
#include "tests/support/fixtures.h"
#include "tests/support/rejections.h"
#include "tests/support/slow_filters.h"
#include "tests/support/testing.h"

namespace {

using host::Array;
using testing_support::BitIdentical;
using testing_support::expect_rejections;
using testing_support::got;
using testing_support::Near;
using testing_support::orthonormal_filter;
using testing_support::random_image;
using testing_support::random_signal;
using testing_support::Rejection;

// Round trips of orthonormal filters lose a few ulps per stage in each direction.
constexpr double kRoundTrip = 1e-12;
// Worked examples: sums of a few values below 10 times 1/sqrt(2), a few ulps each.
constexpr double kWorked = 1e-14;

Array call(const char* plugin, const Array& x, double L, const std::vector<double>& h)
{
    Array out = host::call(plugin, {x, Array::scalar(L), Array::column(h)});
    EXPECT_EQ(host::arrays_left_behind(), 0);
    return out;
}

Array decompose(const Array& x, double L, const std::vector<double>& h)
{
    return call("planar_decompose", x, L, h);
}

Array reconstruct(const Array& wc, double L, const std::vector<double>& h)
{
    return call("planar_reconstruct", wc, L, h);
}

// Rows r and columns c of the leading nn x nn block of a column-major n x n image.
std::vector<double> column_of(const std::vector<double>& a, int n, int c, int nn)
{
    return {a.begin() + c * n, a.begin() + c * n + nn};
}
std::vector<double> row_of(const std::vector<double>& a, int n, int r, int nn)
{
    std::vector<double> row(nn);
    for (int c = 0; c < nn; ++c) row[c] = a[r + c * n];
    return row;
}

// Each level splits the columns of the leading block, then its rows, from the slow stages: J - L
// levels of a rows x cols image, J = log2 of the shorter side.
std::vector<double> slow_dpwt2(std::vector<double> a, int rows, int cols, int L,
                               const std::vector<double>& h)
{
    const std::vector<double> g = slow::mirrorfilt(h);
    const int J = static_cast<int>(std::log2(std::min(rows, cols)));
    for (int R = rows, C = cols, j = J - 1; j >= std::max(L, 0); --j, R /= 2, C /= 2) {
        for (int c = 0; c < C; ++c) {
            const std::vector<double> line = column_of(a, rows, c, R);
            const std::vector<double> lo = slow::downlo(line, h), hi = slow::downhi(line, g);
            for (int k = 0; k < R / 2; ++k) {
                a[k + c * rows] = lo[k];
                a[R / 2 + k + c * rows] = hi[k];
            }
        }
        for (int r = 0; r < R; ++r) {
            const std::vector<double> line = row_of(a, rows, r, C);
            const std::vector<double> lo = slow::downlo(line, h), hi = slow::downhi(line, g);
            for (int k = 0; k < C / 2; ++k) {
                a[r + k * rows] = lo[k];
                a[r + (C / 2 + k) * rows] = hi[k];
            }
        }
    }
    return a;
}
std::vector<double> slow_dpwt2(std::vector<double> a, int n, int L, const std::vector<double>& h)
{
    return slow_dpwt2(std::move(a), n, n, L, h);
}

// Each level rebuilds the rows of the leading block, then its columns.
std::vector<double> slow_idpwt2(std::vector<double> a, int rows, int cols, int L,
                                const std::vector<double>& h)
{
    const std::vector<double> g = slow::mirrorfilt(h);
    const int J = static_cast<int>(std::log2(std::min(rows, cols)));
    for (int j = L, R = rows >> (J - L), C = cols >> (J - L); j < J; ++j) {
        R *= 2;
        C *= 2;
        for (int r = 0; r < R; ++r) {
            const std::vector<double> line = row_of(a, rows, r, C);
            const std::vector<double> lo = slow::uplo({line.begin(), line.begin() + C / 2}, h);
            const std::vector<double> hi = slow::uphi({line.begin() + C / 2, line.end()}, g);
            for (int k = 0; k < C; ++k) a[r + k * rows] = lo[k] + hi[k];
        }
        for (int c = 0; c < C; ++c) {
            const std::vector<double> line = column_of(a, rows, c, R);
            const std::vector<double> lo = slow::uplo({line.begin(), line.begin() + R / 2}, h);
            const std::vector<double> hi = slow::uphi({line.begin() + R / 2, line.end()}, g);
            for (int k = 0; k < R; ++k) a[k + c * rows] = lo[k] + hi[k];
        }
    }
    return a;
}
std::vector<double> slow_idpwt2(std::vector<double> a, int n, int L, const std::vector<double>& h)
{
    return slow_idpwt2(std::move(a), n, n, L, h);
}

Array transposed(const Array& a)
{
    const int n = static_cast<int>(a.rows());
    std::vector<double> t(n * n);
    const std::vector<double> v = a.values();
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c) t[c + r * n] = v[r + c * n];
    return Array::matrix(n, n, t);
}

TEST(Known, TwoByTwoHaar)
{
    const double r = std::sqrt(2.0);
    const std::vector<double> h = {1 / r, 1 / r};
    // Rows (1, 2) and (3, 4), column-major.
    const Array x = Array::matrix(2, 2, {1, 3, 2, 4});
    const Array wc = decompose(x, 0, h);
    EXPECT_TRUE(Near(wc.values(), {5, 2, 1, 0}, kWorked));
    EXPECT_TRUE(Near(reconstruct(wc, 0, h).values(), x.values(), kWorked));
}

// Row 1 of a 4 x 4 image out to a line and back into row 2; counts of 0 or less move nothing.
TEST(Known, StridedLines)
{
    std::vector<double> image(16);
    for (int k = 0; k < 16; ++k) image[k] = k;
    std::vector<double> line(4, -1.0);
    orthogonal::unpackdouble(image.data(), 4, 4, 1, line.data());
    EXPECT_EQ(line, (std::vector<double>{1, 5, 9, 13}));
    orthogonal::packdouble(line.data(), 3, 4, 2, image.data());
    EXPECT_EQ(image[2], 1);
    EXPECT_EQ(image[6], 5);
    EXPECT_EQ(image[10], 9);
    EXPECT_EQ(image[14], 14);
    orthogonal::unpackdouble(image.data(), 0, 4, 0, line.data());
    orthogonal::packdouble(line.data(), -1, 4, 0, image.data());
    EXPECT_EQ(line, (std::vector<double>{1, 5, 9, 13}));
    EXPECT_EQ(image[0], 0);
}

// Sizes from one pixel to 128 x 128, with filters shorter than, as long as and longer than the
// coarser sides (daub20 wraps several times around a side of 2 or 4).
TEST(BitIdentical, DriversMatchSlowTransforms)
{
    for (const char* name : {"haar", "daub4", "daub6", "daub20"}) {
        const std::vector<double>& h = orthonormal_filter(name);
        for (int J : {0, 1, 2, 3, 5, 7}) {
            const int n = 1 << J;
            const Array x = random_image(n, 11 * J + 1);
            for (int L = 0; L <= J; ++L) {
                SCOPED_TRACE(std::string(name) + " J=" + std::to_string(J) +
                             " L=" + std::to_string(L));
                EXPECT_TRUE(
                    BitIdentical(decompose(x, L, h).values(), slow_dpwt2(x.values(), n, L, h)));
                EXPECT_TRUE(
                    BitIdentical(reconstruct(x, L, h).values(), slow_idpwt2(x.values(), n, L, h)));
            }
        }
    }
}

// Images whose sides are powers of two but differ: levels down to the shorter side's, each
// axis split by the one-dimensional rule; a side of one pixel leaves nothing to split.
TEST(BitIdentical, RectangularImagesMatchSlowTransforms)
{
    const int shapes[][2] = {{2, 8}, {8, 2}, {4, 32}, {64, 16}, {1, 8}, {16, 1}, {128, 4}};
    for (const char* name : {"haar", "daub4", "daub20"}) {
        const std::vector<double>& h = orthonormal_filter(name);
        for (const auto& shape : shapes) {
            const int rows = shape[0], cols = shape[1];
            const int J = static_cast<int>(std::log2(std::min(rows, cols)));
            const Array x = random_image(rows, cols, rows + 7 * cols);
            for (int L = -1; L <= J + 1; ++L) {
                SCOPED_TRACE(std::string(name) + " " + std::to_string(rows) + " x " +
                             std::to_string(cols) + " L=" + std::to_string(L));
                const Array wc = decompose(x, L, h);
                ASSERT_EQ(wc.rows(), x.rows());
                ASSERT_EQ(wc.cols(), x.cols());
                EXPECT_TRUE(BitIdentical(wc.values(), slow_dpwt2(x.values(), rows, cols, L, h)));
                const int clamped = std::clamp(L, 0, J);
                EXPECT_TRUE(BitIdentical(reconstruct(x, L, h).values(),
                                         slow_idpwt2(x.values(), rows, cols, clamped, h)));
                EXPECT_TRUE(Near(reconstruct(wc, L, h).values(), x.values(), kRoundTrip));
            }
        }
    }
}

// The fast row pass works on bands of rows and columns; sizes near the band widths and odd
// filter lengths check its edges.
TEST(BitIdentical, OddFiltersAndLargerImages)
{
    for (int m : {1, 3, 9, 37}) {
        const std::vector<double> h = random_signal(m, 100 + m);
        for (int J : {4, 6, 8}) {
            const int n = 1 << J;
            const Array x = random_image(n, J);
            for (int L : {0, J - 2, J - 1}) {
                SCOPED_TRACE("m=" + std::to_string(m) + " J=" + std::to_string(J) +
                             " L=" + std::to_string(L));
                EXPECT_TRUE(
                    BitIdentical(decompose(x, L, h).values(), slow_dpwt2(x.values(), n, L, h)));
                EXPECT_TRUE(
                    BitIdentical(reconstruct(x, L, h).values(), slow_idpwt2(x.values(), n, L, h)));
            }
        }
    }
}

// Blocks of 128 and more run in bands of rows (kernels/bands.h), the smaller levels below them
// in column passes: levels that start and end on either side of that change, filters of one
// tap, of an odd count and longer than a band, each against the slow transform.
TEST(BitIdentical, BandedLevelsMatchSlowTransforms)
{
    struct Case {
        int J;
        int m;
    };
    const Case cases[] = {{9, 1}, {9, 4}, {9, 9}, {9, 20}, {9, 37}, {10, 6}, {8, 2}};
    for (const Case& c : cases) {
        const std::vector<double> h = random_signal(c.m, 200 + c.m);
        const int n = 1 << c.J;
        const Array x = random_image(n, 3 * c.J + c.m);
        for (int L : {0, 7, c.J - 2, c.J - 1}) {
            SCOPED_TRACE("m=" + std::to_string(c.m) + " J=" + std::to_string(c.J) +
                         " L=" + std::to_string(L));
            EXPECT_TRUE(BitIdentical(decompose(x, L, h).values(), slow_dpwt2(x.values(), n, L, h)));
            EXPECT_TRUE(
                BitIdentical(reconstruct(x, L, h).values(), slow_idpwt2(x.values(), n, L, h)));
        }
    }
}

// One level is the one-dimensional stage down every column, then along every row.
TEST(BitIdentical, OneLevelIsColumnsThenRows)
{
    for (const char* name : {"haar", "daub8"}) {
        const std::vector<double>& h = orthonormal_filter(name);
        for (int J : {1, 4, 6}) {
            SCOPED_TRACE(std::string(name) + " J=" + std::to_string(J));
            const Array x = random_image(1 << J, J + 40);
            const auto stage = [&](const Array& a) {
                return host::call("ortho_decompose", {a, Array::scalar(J - 1), Array::column(h)});
            };
            EXPECT_TRUE(BitIdentical(decompose(x, J - 1, h).values(),
                                     transposed(stage(transposed(stage(x)))).values()));
        }
    }
}

TEST(RoundTrip, EveryLevel)
{
    for (const char* name : {"haar", "daub4", "daub6", "daub12"}) {
        const std::vector<double>& h = orthonormal_filter(name);
        for (int J : {0, 1, 2, 3, 6}) {
            const Array x = random_image(1 << J, 3 * J + 5);
            for (int L = 0; L <= J; ++L) {
                SCOPED_TRACE(std::string(name) + " J=" + std::to_string(J) +
                             " L=" + std::to_string(L));
                EXPECT_TRUE(
                    Near(reconstruct(decompose(x, L, h), L, h).values(), x.values(), kRoundTrip));
            }
        }
    }
}

TEST(Levels, RoundingAndOutOfRange)
{
    const std::vector<double>& h = orthonormal_filter("daub4");
    const Array x = random_image(16, 9);  // J = 4
    const auto forward = [&](double L) { return decompose(x, L, h).values(); };
    const auto inverse = [&](double L) { return reconstruct(x, L, h).values(); };
    EXPECT_TRUE(BitIdentical(forward(2.5), forward(3)));
    EXPECT_TRUE(BitIdentical(forward(2.49), forward(2)));
    EXPECT_TRUE(BitIdentical(forward(-0.6), forward(0)));
    EXPECT_TRUE(BitIdentical(forward(-2147483648.0), forward(0)));
    EXPECT_TRUE(BitIdentical(forward(4), x.values()));
    EXPECT_TRUE(BitIdentical(forward(1e9), x.values()));
    EXPECT_TRUE(BitIdentical(inverse(2.5), inverse(3)));
    // Synthesis reads levels below 0 as 0 and above J as J, as the analysis produces them.
    EXPECT_TRUE(BitIdentical(inverse(-5), inverse(0)));
    EXPECT_TRUE(BitIdentical(inverse(-2147483648.0), inverse(0)));
    EXPECT_TRUE(BitIdentical(inverse(4), x.values()));
    EXPECT_TRUE(BitIdentical(inverse(2147483647.0), x.values()));

    const Array one = Array::scalar(-3.5);
    EXPECT_EQ(decompose(one, 0, h).values(), std::vector<double>{-3.5});
    EXPECT_EQ(reconstruct(one, 0, h).values(), std::vector<double>{-3.5});
}

TEST(Rejects, MessagesInCheckOrder)
{
    const Array x = random_image(4, 1);
    const Array L = Array::scalar(1);
    const Array h = Array::row({1, 1});
    for (const char* plugin : {"planar_decompose", "planar_reconstruct"}) {
        const std::string p = plugin;
        const std::string sides = p == "planar_decompose"
                                      ? "planar_decompose requires dyadic length sides"
                                      : "planar_recon requires dyadic length sides";
        std::vector<Rejection> cases = {
            {{}, 1, p + " requires 3 input arguments."},
            {{x, L}, 1, p + " requires 3 input arguments."},
            {{x, L, h, h}, 1, p + " requires 3 input arguments."},
            {{x, L, h}, 2, p + " requires one output argument."},
            {{Array::zeros(4, 6), L, h}, 2, p + " requires one output argument."},
            // Sides apart are taken when both are powers of two.
            {{Array::zeros(4, 6), L, h}, 1, p + " requires a square array" + got(4, 6)},
            {{Array::zeros(3, 4), L, h}, 1, p + " requires a square array" + got(3, 4)},
            {{Array::zeros(0, 4), L, h}, 1, p + " requires a square array" + got(0, 4)},
            {{Array::zeros(3, 3), L, h}, 1, sides + got(3, 3)},
            {{Array::zeros(6, 6), L, h}, 1, sides + got(6, 6)},
            {{Array::zeros(0, 0), L, h}, 1, sides + got(0, 0)},
            // The shape is checked before the level and the filter are read.
            {{Array::zeros(4, 6), Array::zeros(0, 0), Array::zeros(1, 1, host::Kind::cell)},
             1,
             p + " requires a square array" + got(4, 6)},
            {{Array::zeros(4, 4, host::Kind::single), L, h}, 1, p + " requires real double input"},
            {{Array::zeros(4, 4, host::Kind::complex_double), L, h},
             1,
             p + " requires real double input"},
            {{Array::zeros(4, 4, host::Kind::sparse_double), L, h},
             1,
             p + " requires real double input"},
            {{x, Array::zeros(1, 1, host::Kind::int32), h}, 1, p + " requires real double input"},
            {{x, L, Array::zeros(1, 2, host::Kind::logical)}, 1, p + " requires real double input"},
        };
        for (Rejection& c : testing_support::integer_rejections(p, {x, L, h}, 1, "level"))
            cases.push_back(std::move(c));
        expect_rejections(plugin, cases);
    }
}

}  // namespace
