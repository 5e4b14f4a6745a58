// ortho_decompose and ortho_reconstruct through our host, and their drivers against slow twins.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "host/inprocess_host.h"
#include "orthogonal/pyramid.h"
#include "tests/support/rejections.h"
#include "tests/support/slow_filters.h"
#include "tests/support/testing.h"

namespace {

using host::Array;
using testing_support::BitIdentical;
using testing_support::Near;
using testing_support::orthonormal_filter;
using testing_support::random_signal;

// Round trips of orthonormal filters lose a few ulps per stage.
constexpr double kRoundTrip = 1e-12;
// Worked examples: sums of a few values below 15 times 1/sqrt(2), a few ulps each.
constexpr double kWorked = 1e-14;

// Runs the analysis plug-in with the filter passed as a column. The count of arrays left behind
// must be 0 while out is still alive, so the returned result itself does not count; every test
// that goes through this helper checks for leaks as well as values.
Array decompose(const Array& x, double L, const std::vector<double>& h)
{
    Array out = host::call("ortho_decompose", {x, Array::scalar(L), Array::column(h)});
    EXPECT_EQ(host::arrays_left_behind(), 0);
    return out;
}

// The synthesis counterpart of decompose, with the same leak check; wc has the layout decompose
// returns, coarse values first.
Array reconstruct(const Array& wc, double L, const std::vector<double>& h)
{
    Array out = host::call("ortho_reconstruct", {wc, Array::scalar(L), Array::column(h)});
    EXPECT_EQ(host::arrays_left_behind(), 0);
    return out;
}

// The pyramid straight from its definition, one stage at a time with the slow kernels.
std::vector<double> slow_pyramid(std::vector<double> x, int L, const std::vector<double>& h)
{
    // Each stage halves the leading block until 1 << L coarse values remain. With 8 samples and L
    // = 1 the stages run at nn = 8 and 4, leaving 2 coarse values, 2 details, then 4 details. L
    // must be a valid shift count, so callers pass 0 .. J.
    for (int nn = static_cast<int>(x.size()); nn > 1 && (1 << L) < nn; nn /= 2) {
        // The slow kernels take their length from the vector, so they get a copy of just the nn
        // leading values. Passing all of x would filter the finished details behind them again.
        const std::vector<double> part(x.begin(), x.begin() + nn);
        const std::vector<double> lo = slow::downlo(part, h);
        const std::vector<double> hi = slow::downhi(part, slow::mirrorfilt(h));
        std::copy(lo.begin(), lo.end(), x.begin());
        std::copy(hi.begin(), hi.end(), x.begin() + nn / 2);
    }
    return x;
}

// The inverse straight from its definition: each stage adds uplo of the coarse values and uphi of
// the next detail block.
std::vector<double> slow_inverse(const std::vector<double>& wc, int L, const std::vector<double>& h)
{
    const int n = static_cast<int>(wc.size());
    // With 1 << L equal to n everything is coarse, the loop below does not run and wc comes back
    // unchanged.
    std::vector<double> x(wc.begin(), wc.begin() + std::min(1 << L, n));
    for (int nn = 1 << L; nn < n; nn *= 2) {
        // lo has to be computed while x still holds the nn coarse values; the resize then doubles
        // x, and the loop overwrites every entry.
        const std::vector<double> lo = slow::uplo(x, h);
        const std::vector<double> hi = slow::uphi(
            std::vector<double>(wc.begin() + nn, wc.begin() + 2 * nn), slow::mirrorfilt(h));
        x.resize(2 * nn);
        // The two branches are summed separately and joined by one addition. Accumulating both
        // into one running sum would round differently and break the bitwise comparison.
        for (int t = 0; t < 2 * nn; ++t) x[t] = lo[t] + hi[t];
    }
    return x;
}

TEST(Known, HaarRamp)
{
    const double r = std::sqrt(2.0);
    const std::vector<double> h = {1 / r, 1 / r};
    // Stage one gives sums 1, 5, 9, 13 over r and four details of 1/r. Stage two gives (1 + 5)/2 =
    // 3 and (9 + 13)/2 = 11, with details (5 - 1)/2 = 2 and (13 - 9)/2 = 2. Stage three gives 14/r
    // and 8/r. Details are second minus first, and the coarsest come first.
    const std::vector<double> wc = {14 / r, 8 / r, 2, 2, 1 / r, 1 / r, 1 / r, 1 / r};
    const Array x = Array::row({0, 1, 2, 3, 4, 5, 6, 7});
    EXPECT_TRUE(Near(decompose(x, 0, h).values(), wc, kWorked));
    EXPECT_TRUE(Near(reconstruct(Array::row(wc), 0, h).values(), x.values(), kWorked));
}

// Sizes 1 and 2 are shorter than the longer filters, and L = J runs no stage at all, so the edges
// of the drivers are compared too.
TEST(BitIdentical, DriversMatchSlowPyramids)
{
    for (const char* name : {"haar", "daub4", "daub8", "daub20"}) {
        const std::vector<double>& h = orthonormal_filter(name);
        for (int J : {0, 1, 3, 6}) {
            const int n = 1 << J;
            const std::vector<double> x = random_signal(n, J);
            for (int L = 0; L <= J; ++L) {
                SCOPED_TRACE(std::string(name) + " J=" + std::to_string(J) +
                             " L=" + std::to_string(L));
                EXPECT_TRUE(BitIdentical(decompose(Array::column(x), L, h).values(),
                                         slow_pyramid(x, L, h)));
                // Random values serve as coefficients here. The inverse is thus compared on its
                // own, and an error in the analysis cannot hide one in the synthesis.
                EXPECT_TRUE(BitIdentical(reconstruct(Array::column(x), L, h).values(),
                                         slow_inverse(x, L, h)));
            }
        }
    }
}

TEST(RoundTrip, EveryLevelShortAndLongFilters)
{
    for (const char* name : {"haar", "daub4", "daub6"}) {
        const std::vector<double>& h = orthonormal_filter(name);
        for (int J : {0, 1, 2, 5, 8}) {
            const std::vector<double> x = random_signal(1 << J, 7 * J);
            for (int L = 0; L <= J; ++L) {
                SCOPED_TRACE(std::string(name) + " J=" + std::to_string(J) +
                             " L=" + std::to_string(L));
                // The input goes in as a row, so the coefficients pass from one plug-in to the
                // other in row shape.
                const Array wc = decompose(Array::row(x), L, h);
                EXPECT_TRUE(Near(reconstruct(wc, L, h).values(), x, kRoundTrip));
            }
        }
    }
}

TEST(Shapes, RowColumnAndMatrix)
{
    const std::vector<double>& h = orthonormal_filter("daub4");
    const std::vector<double> x = random_signal(16, 1);
    const Array row = decompose(Array::row(x), 1, h);
    const Array column = decompose(Array::column(x), 1, h);
    EXPECT_EQ(row.rows(), 1u);
    EXPECT_EQ(column.cols(), 1u);
    // Orientation may change only the shape of the output, not a single bit of its values.
    EXPECT_TRUE(BitIdentical(row.values(), column.values()));

    // Each column of a matrix is its own signal.
    const std::vector<double> y = random_signal(16, 2);
    // Storage is column-major, so appending y after x makes them columns one and two of a 16 x 2
    // matrix.
    std::vector<double> both = x;
    both.insert(both.end(), y.begin(), y.end());
    const Array matrix = decompose(Array::matrix(16, 2, both), 1, h);
    std::vector<double> expected = column.values();
    const std::vector<double> second = decompose(Array::column(y), 1, h).values();
    expected.insert(expected.end(), second.begin(), second.end());
    EXPECT_TRUE(BitIdentical(matrix.values(), expected));
    EXPECT_TRUE(Near(reconstruct(matrix, 1, h).values(), both, kRoundTrip));

    // 16 x 0 has no signals and gives an empty output.
    EXPECT_EQ(decompose(Array::zeros(16, 0), 1, h).values().size(), 0u);
}

TEST(Levels, RoundingAndOutOfRange)
{
    const std::vector<double>& h = orthonormal_filter("daub4");
    const std::vector<double> x = random_signal(32, 3);  // J = 5
    const Array column = Array::column(x);
    const auto at = [&](double L) { return decompose(column, L, h).values(); };
    // Halves round away from zero: 2.5 must act as 3, where rounding to even would give 2.
    EXPECT_TRUE(BitIdentical(at(2.5), at(3)));
    EXPECT_TRUE(BitIdentical(at(2.49), at(2)));
    EXPECT_TRUE(BitIdentical(at(-0.5), at(0)));
    // -0.6 rounds to -1, which is then raised to 0.
    EXPECT_TRUE(BitIdentical(at(-0.6), at(0)));
    EXPECT_TRUE(BitIdentical(at(-2147483648.0), at(0)));
    // 1 << 5 equals the length 32, so no stage runs and the input returns bit for bit; 1e9 must
    // end the same way although it is far too large for a shift.
    EXPECT_TRUE(BitIdentical(at(5), x));
    EXPECT_TRUE(BitIdentical(at(1e9), x));

    // Synthesis reads levels outside 0 .. J as the analysis produced them.
    const Array wc0 = Array::column(at(0));
    EXPECT_TRUE(BitIdentical(reconstruct(wc0, -7, h).values(), reconstruct(wc0, 0, h).values()));
    EXPECT_TRUE(BitIdentical(reconstruct(column, 99, h).values(), x));
    EXPECT_TRUE(
        BitIdentical(reconstruct(column, 2.5, h).values(), reconstruct(column, 3, h).values()));
}

TEST(Known, SingleSampleAndEmptyFilter)
{
    const Array one = Array::scalar(4.0);
    // A length of 1 runs no stage. The filter {1, 1} is not orthonormal, so a stage applied by
    // mistake would be likely to show in the exact comparison.
    EXPECT_EQ(decompose(one, 0, {1, 1}).values(), std::vector<double>{4.0});
    EXPECT_EQ(reconstruct(one, 0, {1, 1}).values(), std::vector<double>{4.0});
    // An empty filter makes every stage output zero.
    EXPECT_EQ(decompose(Array::row({1, 2, 3, 4}), 0, {}).values(), std::vector<double>(4, 0.0));
}

using testing_support::expect_rejections;
using testing_support::kWrongKinds;
using testing_support::Rejection;
using testing_support::got;
using testing_support::integer_rejections;

// Builds the table of bad calls for one plug-in: the inputs, the number of outputs asked for and
// the expected message, which starts with the plug-in's name.
std::vector<Rejection> rejections(const char* plugin)
{
    const std::string p = plugin;
    const auto text = [&](const char* rest) { return p + rest; };
    const Array x = Array::row({1, 2, 3, 4});
    const Array L = Array::scalar(1);
    const Array h = Array::row({1, 1});
    std::vector<Rejection> r;
    r.push_back({{}, 1, text(" requires three input arguments.")});
    r.push_back({{x, L}, 1, text(" requires three input arguments.")});
    r.push_back({{x, L, h}, 2, text(" requires one output argument.")});
    r.push_back({{x, L, h}, 3, text(" requires one output argument.")});
    // The input count is checked before the output count, and both before the length.
    r.push_back({{Array::row({1, 2, 3})}, 2, text(" requires three input arguments.")});
    // Length 3 is invalid too, yet the output count must be the one reported.
    r.push_back({{Array::row({1, 2, 3}), L, h}, 2, text(" requires one output argument.")});
    // A row is measured by its columns and other shapes by their rows, so 1 x 12 and 12 x 2 both
    // fail on 12, and a length of 0 is not dyadic. The first pair names its type because the
    // element type of the list is deduced from it.
    for (auto [rows, cols] : {std::pair{0, 0}, {1, 0}, {0, 3}, {1, 12}, {12, 2}, {3, 1}})
        r.push_back({{Array::zeros(rows, cols), L, h}, 1, text(" requires dyadic length") + got(rows, cols)});
    // The length is checked before the level and the filter.
    r.push_back({{Array::row({1, 2, 3}), Array::zeros(0, 0), Array::zeros(1, 1, host::Kind::cell)},
                 1,
                 text(" requires dyadic length") + got(1, 3)});
    // One argument at a time gets a wrong kind while the shapes stay valid, so the length check
    // cannot answer first.
    for (host::Kind kind : kWrongKinds) {
        r.push_back({{Array::zeros(1, 4, kind), L, h}, 1, text(" requires real double input")});
        r.push_back({{x, Array::zeros(1, 1, kind), h}, 1, text(" requires real double input")});
        r.push_back({{x, L, Array::zeros(1, 2, kind)}, 1, text(" requires real double input")});
    }
    // The list returned by the call lives until the loop ends, so its elements can be moved from.
    for (Rejection& c : integer_rejections(plugin, {x, L, h}, 1, "level")) r.push_back(std::move(c));
    return r;
}

TEST(Rejects, MessagesInCheckOrder)
{
    for (const char* plugin : {"ortho_decompose", "ortho_reconstruct"})
        expect_rejections(plugin, rejections(plugin));
}

}  // namespace
