// decimate_coarse, decimate_detail, interpolate_coarse and interpolate_detail through our host.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/inprocess_host.h"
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
using testing_support::random_signal;
using testing_support::Rejection;

// Analysis then synthesis of one orthonormal stage loses a few ulps.
constexpr double kRoundTrip = 1e-13;

Array stage(const char* plugin, const Array& x, const std::vector<double>& h)
{
    Array out = host::call(plugin, {x, Array::row(h)});
    EXPECT_EQ(host::arrays_left_behind(), 0);
    return out;
}

struct StageCase {
    const char* plugin;
    std::vector<double> (*slow)(const std::vector<double>&, const std::vector<double>&);
    bool detail;  // filters with mirrorfilt(h)
    bool decimates;
};

const StageCase kStages[] = {{"decimate_coarse", slow::downlo, false, true},
                             {"decimate_detail", slow::downhi, true, true},
                             {"interpolate_coarse", slow::uplo, false, false},
                             {"interpolate_detail", slow::uphi, true, false}};

void PrintTo(const StageCase& c, std::ostream* os) { *os << c.plugin; }

class Stages : public testing::TestWithParam<StageCase> {};

// Row, column and the first column of a matrix, against the slow stage; lengths from 1 to 64
// with filters of one tap up to filters that wrap several times around the signal.
TEST_P(Stages, MatchSlowStageInEveryOrientation)
{
    const StageCase& s = GetParam();
    for (int m : {0, 1, 2, 3, 6, 20}) {
        const std::vector<double> h = random_signal(m, 50 + m);
        const std::vector<double> taps = s.detail ? slow::mirrorfilt(h) : h;
        for (int n : {1, 2, 4, 8, 64}) {
            SCOPED_TRACE("m=" + std::to_string(m) + " n=" + std::to_string(n));
            const std::vector<double> x = random_signal(n, n);
            const std::vector<double> expected = s.slow(x, taps);
            const std::size_t length = s.decimates ? n / 2 : 2 * n;
            const Array row = stage(s.plugin, Array::row(x), h);
            EXPECT_EQ(row.rows(), 1u);
            EXPECT_EQ(row.cols(), length);
            EXPECT_TRUE(BitIdentical(row.values(), expected));
            if (n == 1) continue;  // a 1 x 1 input is a row
            const Array column = stage(s.plugin, Array::column(x), h);
            EXPECT_EQ(column.cols(), 1u);
            EXPECT_TRUE(BitIdentical(column.values(), expected));
            // Only the first column of a matrix is used.
            std::vector<double> matrix = x;
            for (int k = 0; k < 2 * n; ++k) matrix.push_back(1e6 + k);
            const Array first = stage(s.plugin, Array::matrix(n, 3, matrix), h);
            EXPECT_EQ(first.rows(), length);
            EXPECT_EQ(first.cols(), 1u);
            EXPECT_TRUE(BitIdentical(first.values(), expected));
        }
    }
}

TEST_P(Stages, RejectsInCheckOrder)
{
    const std::string p = GetParam().plugin;
    const Array x = Array::row({1, 2, 3, 4});
    const Array h = Array::row({1, 1});
    std::vector<Rejection> cases = {
        {{x}, 1, p + " requires two input arguments."},
        {{x, h, h}, 1, p + " requires two input arguments."},
        {{Array::row({1, 2, 3})}, 2, p + " requires two input arguments."},
        {{x, h}, 2, p + " requires one output argument."},
        {{Array::row({1, 2, 3}), h}, 2, p + " requires one output argument."},
        {{Array::row({1, 2, 3, 4, 5, 6}), h}, 1, p + " requires dyadic length" + got(1, 6)},
        {{Array::zeros(6, 2), h}, 1, p + " requires dyadic length" + got(6, 2)},
        {{Array::zeros(1, 0), h}, 1, p + " requires dyadic length" + got(1, 0)},
        {{Array::zeros(0, 0), h}, 1, p + " requires dyadic length" + got(0, 0)},
        {{Array::row({1, 2, 3}), Array::zeros(1, 1, host::Kind::cell)},
         1,
         p + " requires dyadic length" + got(1, 3)},
        {{Array::zeros(1, 4, host::Kind::single), h}, 1, p + " requires real double input"},
        {{Array::zeros(4, 1, host::Kind::complex_double), h}, 1, p + " requires real double input"},
        {{x, Array::zeros(1, 2, host::Kind::sparse_double)}, 1, p + " requires real double input"},
        {{x, Array::zeros(1, 2, host::Kind::chars)}, 1, p + " requires real double input"},
        // n x 0 holds no first column.
        {{Array::zeros(4, 0), h}, 1, p + " requires dyadic length" + got(4, 0)},
    };
    // 2^30 samples fit an int; the 2n values of their interpolation do not.
    if (!GetParam().decimates)
        cases.push_back(
            {testing_support::moved(Array::zeros(1, 1 << 30), Array::row({1, 1})), 1,
             p + " requires n <= 2^29: its 2n outputs must have fewer than 2^31 elements" +
                 got(1, 1 << 30)});
    expect_rejections(p, cases);
}

INSTANTIATE_TEST_SUITE_P(Single, Stages, testing::ValuesIn(kStages),
                         [](const auto& info) { return std::string(info.param.plugin); });

// Coarse plus detail of one stage gives the signal back, also when the filter is longer than it.
TEST(RoundTrip, CoarsePlusDetail)
{
    for (const char* name : {"haar", "daub4", "daub10"}) {
        const std::vector<double>& h = orthonormal_filter(name);
        for (int n : {2, 4, 32}) {
            SCOPED_TRACE(std::string(name) + " n=" + std::to_string(n));
            const std::vector<double> x = random_signal(n, 70 + n);
            const Array coarse =
                stage("interpolate_coarse", stage("decimate_coarse", Array::row(x), h), h);
            const Array detail =
                stage("interpolate_detail", stage("decimate_detail", Array::row(x), h), h);
            std::vector<double> sum = coarse.values();
            for (int k = 0; k < n; ++k) sum[k] += detail.values()[k];
            EXPECT_TRUE(Near(sum, x, kRoundTrip));
        }
    }
}

// One sample: no decimated values; interpolation gives the sums of the even and the odd taps.
TEST(Known, SingleSample)
{
    const Array x = Array::scalar(2.0);
    const std::vector<double> h = {1, 2, 3, 5};  // g = (1, -2, 3, -5)
    EXPECT_EQ(stage("decimate_coarse", x, h).cols(), 0u);
    EXPECT_EQ(stage("decimate_detail", x, h).cols(), 0u);
    EXPECT_EQ(stage("interpolate_coarse", x, h).values(), (std::vector<double>{8, 14}));
    EXPECT_EQ(stage("interpolate_detail", x, h).values(), (std::vector<double>{-14, 8}));
}

}  // namespace
