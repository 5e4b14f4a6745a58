// planar_symmetric_decompose and planar_symmetric_reconstruct through our host, against a slow
// two-dimensional transform built from the one-dimensional centred stages line by line and
// against the one-dimensional plug-in.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "biorthogonal/symmetric.h"
#include "filters/filter_bank.h"
#include "host/inprocess_host.h"
#include "tests/support/fixtures.h"
#include "tests/support/rejections.h"
#include "tests/support/testing.h"

namespace {

using host::Array;
using testing_support::BitIdentical;
using testing_support::expect_rejections;
using testing_support::got;
using testing_support::Near;
using testing_support::random_image;
using testing_support::random_signal;
using testing_support::Rejection;
using Vec = std::vector<double>;

// Round trips of well-conditioned biorthogonal pairs lose a few ulps per stage and axis.
constexpr double kRoundTrip = 1e-11;

int size(const Vec& v) { return static_cast<int>(v.size()); }

Vec mirrored(const Vec& f)
{
    Vec g(f.size());
    biorthogonal::mirrorsymmfilt(f.data(), g.data(), size(f));
    return g;
}

Array call(const char* plugin, const Array& x, double L, const Vec& h, const Vec& f)
{
    Array out = host::call(plugin, {x, Array::scalar(L), Array::row(h), Array::column(f)});
    EXPECT_EQ(host::arrays_left_behind(), 0);
    return out;
}
Array decompose(const Array& x, double L, const Vec& h, const Vec& f)
{
    return call("planar_symmetric_decompose", x, L, h, f);
}
Array reconstruct(const Array& wc, double L, const Vec& h, const Vec& f)
{
    return call("planar_symmetric_reconstruct", wc, L, h, f);
}

// The first `length` values of column c or row r of a column-major n x n image, and back.
Vec column_of(const Vec& a, int n, int c, int length)
{
    return {a.begin() + c * n, a.begin() + c * n + length};
}
Vec row_of(const Vec& a, int n, int r, int length)
{
    Vec line(length);
    for (int t = 0; t < length; ++t) line[t] = a[r + t * n];
    return line;
}
void set_column(Vec& a, int n, int c, const Vec& line)
{
    for (int t = 0; t < size(line); ++t) a[t + c * n] = line[t];
}
void set_row(Vec& a, int n, int r, const Vec& line)
{
    for (int t = 0; t < size(line); ++t) a[r + t * n] = line[t];
}

// One analysis stage of a line: downlopbs, then downhipbs, each half in place.
Vec split(const Vec& line, const Vec& h, const Vec& g)
{
    const int nn = size(line);
    Vec out(nn);
    biorthogonal::downlopbs(line.data(), nn, h.data(), size(h), out.data());
    biorthogonal::downhipbs(line.data(), nn, g.data(), size(g), out.data() + nn / 2);
    return out;
}
// One synthesis stage of a line: uplopbs of the coarse half plus uphipbs of the detail half.
Vec merge(const Vec& line, const Vec& f, const Vec& v)
{
    const int nn = size(line) / 2;
    Vec lo(2 * nn), hi(2 * nn), out(2 * nn);
    biorthogonal::uplopbs(line.data(), nn, f.data(), size(f), lo.data());
    biorthogonal::uphipbs(line.data() + nn, nn, v.data(), size(v), hi.data());
    for (int t = 0; t < 2 * nn; ++t) out[t] = lo[t] + hi[t];
    return out;
}

// log2 of the shorter side of a rows x cols image.
int shorter_exponent(int rows, int cols)
{
    int J = 0;
    while ((2 << J) <= std::min(rows, cols)) ++J;
    return J;
}

// Each level splits the columns of the leading block, then its rows (n = rows, the stride).
Vec slow_dpwt2(Vec a, int rows, int cols, int L, const Vec& h, const Vec& f)
{
    const Vec g = mirrored(f);
    const int n = rows;
    for (int j = shorter_exponent(rows, cols) - 1, r = rows, c = cols; j >= std::max(L, 0);
         --j, r /= 2, c /= 2) {
        for (int k = 0; k < c; ++k) set_column(a, n, k, split(column_of(a, n, k, r), h, g));
        for (int k = 0; k < r; ++k) set_row(a, n, k, split(row_of(a, n, k, c), h, g));
    }
    return a;
}
Vec slow_dpwt2(Vec a, int n, int L, const Vec& h, const Vec& f)
{
    return slow_dpwt2(std::move(a), n, n, L, h, f);
}

// Each level rebuilds the rows of the leading block, then its columns.
Vec slow_idpwt2(Vec a, int rows, int cols, int L, const Vec& h, const Vec& f)
{
    const Vec v = mirrored(h);
    const int n = rows, J = shorter_exponent(rows, cols);
    for (int j = L, r = rows >> (J - L), c = cols >> (J - L); j < J; ++j) {
        r *= 2;
        c *= 2;
        for (int k = 0; k < r; ++k) set_row(a, n, k, merge(row_of(a, n, k, c), f, v));
        for (int k = 0; k < c; ++k) set_column(a, n, k, merge(column_of(a, n, k, r), f, v));
    }
    return a;
}
Vec slow_idpwt2(Vec a, int n, int L, const Vec& h, const Vec& f)
{
    return slow_idpwt2(std::move(a), n, n, L, h, f);
}

Array transposed(const Array& a)
{
    const int n = static_cast<int>(a.rows());
    const Vec v = a.values();
    Vec t(v.size());
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c) t[c + r * n] = v[r + c * n];
    return Array::matrix(n, n, t);
}

Vec pair_part(std::span<const double> taps) { return {taps.begin(), taps.end()}; }

struct LengthCase {
    int m_h, m_d;
    const char* what;
};
const LengthCase kLengths[] = {{9, 7, "the 9/7 lengths"},
                               {5, 3, "the 5/3 lengths"},
                               {3, 5, "dual longer than the analysis filter"},
                               {6, 9, "even analysis filter"},
                               {0, 1, "no analysis taps"},
                               {33, 17, "filters wrapping several times around small sides"}};

// Sides from one pixel to 128, below, at and above the band of rows the drivers move at once,
// every level, with random filters of either parity.
TEST(BitIdentical, DriversMatchSlowTransforms)
{
    for (const LengthCase& c : kLengths) {
        const Vec h = random_signal(c.m_h, 1), f = random_signal(c.m_d, 2);
        for (int J : {0, 1, 2, 3, 4, 5, 7}) {
            const int n = 1 << J;
            const Array x = random_image(n, 7 * J + 3);
            for (int L = 0; L <= J; ++L) {
                SCOPED_TRACE(std::string(c.what) + " J=" + std::to_string(J) +
                             " L=" + std::to_string(L));
                EXPECT_TRUE(BitIdentical(decompose(x, L, h, f).values(),
                                         slow_dpwt2(x.values(), n, L, h, f)));
                EXPECT_TRUE(BitIdentical(reconstruct(x, L, h, f).values(),
                                         slow_idpwt2(x.values(), n, L, h, f)));
            }
        }
    }
}

// Blocks of 128 and more run in bands of rows (kernels/bands.h), the smaller levels below them in
// column passes and bands of biorthogonal/bands.h: levels on either side of that change, every
// pair of lengths, against the slow transform.
TEST(BitIdentical, BandedLevelsMatchSlowTransforms)
{
    for (const LengthCase& c : kLengths) {
        const Vec h = random_signal(c.m_h, 5), f = random_signal(c.m_d, 6);
        const int J = 9, n = 1 << J;
        const Array x = random_image(n, 77);
        for (int L : {0, 7, 8}) {
            SCOPED_TRACE(std::string(c.what) + " L=" + std::to_string(L));
            EXPECT_TRUE(
                BitIdentical(decompose(x, L, h, f).values(), slow_dpwt2(x.values(), n, L, h, f)));
            EXPECT_TRUE(BitIdentical(reconstruct(x, L, h, f).values(),
                                     slow_idpwt2(x.values(), n, L, h, f)));
        }
    }
}

// Images whose sides are powers of two but differ: levels down to the shorter side's, each axis
// by the one-dimensional rule; a side of one pixel leaves nothing to split. Levels outside
// 0 .. J are read as for square images.
TEST(BitIdentical, RectangularImagesMatchSlowTransforms)
{
    const int shapes[][2] = {{2, 8}, {8, 2}, {4, 32}, {64, 16}, {1, 8}, {16, 1}, {128, 4}};
    for (const LengthCase& c : kLengths) {
        const Vec h = random_signal(c.m_h, 3), f = random_signal(c.m_d, 4);
        for (const auto& shape : shapes) {
            const int rows = shape[0], cols = shape[1], J = shorter_exponent(rows, cols);
            const Array x = random_image(rows, cols, rows + 7 * cols);
            for (int L = -1; L <= J + 1; ++L) {
                SCOPED_TRACE(std::string(c.what) + " " + std::to_string(rows) + " x " +
                             std::to_string(cols) + " L=" + std::to_string(L));
                const Array wc = decompose(x, L, h, f);
                ASSERT_EQ(wc.rows(), x.rows());
                ASSERT_EQ(wc.cols(), x.cols());
                EXPECT_TRUE(BitIdentical(wc.values(), slow_dpwt2(x.values(), rows, cols, L, h, f)));
                EXPECT_TRUE(
                    BitIdentical(reconstruct(x, L, h, f).values(),
                                 slow_idpwt2(x.values(), rows, cols, std::clamp(L, 0, J), h, f)));
            }
        }
    }
    const auto pair = filters::biorthogonal_filter("bior4.4");
    const Vec h = pair_part(pair.analysis), f = pair_part(pair.dual);
    const Array x = random_image(16, 64, 5);
    for (int L = 0; L <= 4; ++L)
        EXPECT_TRUE(
            Near(reconstruct(decompose(x, L, h, f), L, h, f).values(), x.values(), kRoundTrip));
}

// One level is symmetric_decompose's stage down every column, then along every row; and the
// synthesis of one level is symmetric_reconstruct along the rows, then down the columns.
TEST(BitIdentical, OneLevelIsTheOneDimensionalPlugin)
{
    const auto pair = filters::biorthogonal_filter("bior4.4");
    const Vec h = pair_part(pair.analysis), f = pair_part(pair.dual);
    for (int J : {1, 4, 6}) {
        SCOPED_TRACE("J=" + std::to_string(J));
        const Array x = random_image(1 << J, J + 40);
        const auto one = [&](const char* plugin, const Array& a) {
            return host::call(plugin, {a, Array::scalar(J - 1), Array::row(h), Array::row(f)});
        };
        EXPECT_TRUE(BitIdentical(
            decompose(x, J - 1, h, f).values(),
            transposed(one("symmetric_decompose", transposed(one("symmetric_decompose", x))))
                .values()));
        EXPECT_TRUE(BitIdentical(
            reconstruct(x, J - 1, h, f).values(),
            one("symmetric_reconstruct", transposed(one("symmetric_reconstruct", transposed(x))))
                .values()));
    }
}

TEST(RoundTrip, PairsEveryLevel)
{
    for (const char* name : {"bior2.2", "bior4.4", "bior2.6", "bior6.8"}) {
        const auto pair = filters::biorthogonal_filter(name);
        const Vec h = pair_part(pair.analysis), f = pair_part(pair.dual);
        for (int J : {0, 1, 2, 3, 6}) {
            const Array x = random_image(1 << J, 3 * J + 5);
            for (int L = 0; L <= J; ++L) {
                SCOPED_TRACE(std::string(name) + " J=" + std::to_string(J) +
                             " L=" + std::to_string(L));
                EXPECT_TRUE(Near(reconstruct(decompose(x, L, h, f), L, h, f).values(), x.values(),
                                 kRoundTrip));
            }
        }
    }
}

// The 5/3 pair scaled to sums 1 and 2: a constant image keeps its value in the coarse pixel and
// has no details.
TEST(Known, ConstantImage)
{
    const Vec h = {-0.125, 0.25, 0.75, 0.25, -0.125}, f = {0.5, 1, 0.5};
    Vec expected(64, 0.0);
    expected[0] = 3;
    EXPECT_EQ(decompose(Array::matrix(8, 8, Vec(64, 3.0)), 0, h, f).values(), expected);
}

TEST(Levels, RoundingAndOutOfRange)
{
    const auto pair = filters::biorthogonal_filter("bior2.2");
    const Vec h = pair_part(pair.analysis), f = pair_part(pair.dual);
    const Array x = random_image(16, 9);  // J = 4
    const auto forward = [&](double L) { return decompose(x, L, h, f).values(); };
    const auto inverse = [&](double L) { return reconstruct(x, L, h, f).values(); };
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
    EXPECT_EQ(decompose(one, 0, h, f).values(), Vec{-3.5});
    EXPECT_EQ(reconstruct(one, 0, h, f).values(), Vec{-3.5});
}

TEST(Rejects, MessagesInCheckOrder)
{
    const Array x = random_image(4, 1);
    const Array L = Array::scalar(1);
    const Array h = Array::row({-0.125, 0.25, 0.75, 0.25, -0.125}), f = Array::row({0.5, 1, 0.5});
    for (const char* plugin : {"planar_symmetric_decompose", "planar_symmetric_reconstruct"}) {
        const std::string p = plugin;
        std::vector<Rejection> cases = {
            {{}, 1, p + " requires four input arguments."},
            {{x, L, h}, 1, p + " requires four input arguments."},
            {{x, L, h, f, f}, 1, p + " requires four input arguments."},
            {{x, L, h, f}, 2, p + " requires one output argument."},
            {{Array::zeros(4, 6), L, h, f}, 2, p + " requires one output argument."},
            // Sides that differ are taken when both are powers of two (4 x 8 and 1 x 4 are).
            {{Array::zeros(4, 6), L, h, f}, 1, p + " requires a square array" + got(4, 6)},
            {{Array::zeros(1, 3), L, h, f}, 1, p + " requires a square array" + got(1, 3)},
            {{Array::zeros(0, 4), L, h, f}, 1, p + " requires a square array" + got(0, 4)},
            {{Array::zeros(3, 3), L, h, f}, 1, p + " requires dyadic length sides" + got(3, 3)},
            {{Array::zeros(6, 6), L, h, f}, 1, p + " requires dyadic length sides" + got(6, 6)},
            {{Array::zeros(0, 0), L, h, f}, 1, p + " requires dyadic length sides" + got(0, 0)},
            // The shape is checked before the level and the filters are read.
            {{Array::zeros(4, 6), Array::zeros(0, 0), Array::zeros(1, 1, host::Kind::cell),
              Array::zeros(1, 1, host::Kind::cell)},
             1,
             p + " requires a square array" + got(4, 6)},
            {{Array::zeros(4, 4, host::Kind::single), L, h, f},
             1,
             p + " requires real double input"},
            {{Array::zeros(4, 4, host::Kind::complex_double), L, h, f},
             1,
             p + " requires real double input"},
            {{Array::zeros(4, 4, host::Kind::sparse_double), L, h, f},
             1,
             p + " requires real double input"},
            {{x, Array::zeros(1, 1, host::Kind::int32), h, f},
             1,
             p + " requires real double input"},
            {{x, L, Array::zeros(1, 2, host::Kind::logical), f},
             1,
             p + " requires real double input"},
            {{x, L, h, Array::zeros(1, 3, host::Kind::single)},
             1,
             p + " requires real double input"},
        };
        for (Rejection& c : testing_support::integer_rejections(p, {x, L, h, f}, 1, "level"))
            cases.push_back(std::move(c));
        expect_rejections(plugin, cases);
    }
}

}  // namespace
