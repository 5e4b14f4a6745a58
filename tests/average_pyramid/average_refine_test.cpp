// The average-interpolating refinement kernels: worked values, block means, and the means over
// thirds of quadratics, which the rules reproduce.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "kernels/average_refine.h"
#include "tests/support/triadic_cases.h"
#include "tests/support/testing.h"

namespace {

using testing_support::BitIdentical;
using testing_support::Near;
using testing_support::random_signal;

// Sums of a few terms over 27: a few ulps of values of order 1.
constexpr double kWorked = 1e-15;
// Quadratics of values up to about 100: sums of a few terms over 27, a few ulps of 100.
constexpr double kQuadratic = 1e-12;

std::vector<double> refine(const std::vector<double>& s, int degree)
{
    return triadic_cases::guarded_refine(kernels::AveRefineSeq, s, degree);
}

std::vector<double> over27(const std::vector<double>& v)
{
    std::vector<double> out;
    for (double x : v) out.push_back(x / 27);
    return out;
}

TEST(Known, WorkedExamples)
{
    EXPECT_TRUE(Near(refine({0, 1, 2}, 2), {-1.0 / 3, 0, 1.0 / 3, 2.0 / 3, 1, 4.0 / 3, 5.0 / 3, 2, 7.0 / 3},
                     kWorked));
    EXPECT_TRUE(Near(refine({0, 1, 0}, 2), over27({-19, 2, 17, 26, 29, 26, 17, 2, -19}), kWorked));
    EXPECT_TRUE(Near(refine({0, 1, 4, 9}, 2), over27({1, -2, 1, 10, 25, 46, 73, 106, 145, 190, 241, 298}),
                     kWorked));
    EXPECT_TRUE(BitIdentical(refine({4, 1, 2, 7}, 0), {4, 4, 4, 1, 1, 1, 2, 2, 2, 7, 7, 7}));
}

TEST(Known, OtherDegreesWriteNothing)
{
    for (int degree : {1, 3, -2}) {
        SCOPED_TRACE(degree);
        std::vector<double> f(9, 5.5);
        const std::vector<double> s = {0, 1, 0};
        kernels::AveRefineSeq(s.data(), f.data(), 3, degree);
        EXPECT_TRUE(BitIdentical(f, std::vector<double>(9, 5.5)));
    }
}

TEST(Known, ConstantsForBothDegrees)
{
    for (int degree : {0, 2}) {
        SCOPED_TRACE(degree);
        EXPECT_TRUE(Near(refine(std::vector<double>(5, -3.25), degree), std::vector<double>(15, -3.25),
                         kWorked));
    }
}

// n = 3 uses the left rule, the interior rule and the mirrored left rule once each.
TEST(Known, ShortestSequenceUsesEachRuleOnce)
{
    const double a = 0.3, b = -1.7, c = 2.9;
    std::vector<double> left(3), middle(3), right(3);
    kernels::QuadAveRefineLeft(&left[0], &left[1], &left[2], a, b, c);
    kernels::QuadAveRefine(&middle[0], &middle[1], &middle[2], a, b, c);
    kernels::QuadAveRefineLeft(&right[2], &right[1], &right[0], -c, -b, -a);
    std::vector<double> expected = left;
    expected.insert(expected.end(), middle.begin(), middle.end());
    for (double v : right) expected.push_back(-v);
    EXPECT_TRUE(BitIdentical(refine({a, b, c}, 2), expected));
}

// The mean over [lo, hi] of p(t) = A t^2 + B t + C.
double mean_of_quadratic(double A, double B, double C, double lo, double hi)
{
    const auto integral = [&](double t) { return ((A / 3 * t + B / 2) * t + C) * t; };
    return (integral(hi) - integral(lo)) / (hi - lo);
}

// Block means of a quadratic refine to its means over thirds, ends included; every block's three
// fine values average to its coarse value.
TEST(Known, ReproducesQuadraticsAndKeepsBlockMeans)
{
    for (auto [A, B, C] : {std::tuple{1.0, 0.0, 0.0}, {0.5, -3.0, 2.0}, {-2.0, 7.5, -1.0}}) {
        SCOPED_TRACE(A);
        const int n = 9;
        std::vector<double> s, expected;
        for (int k = 0; k < n; ++k) {
            s.push_back(mean_of_quadratic(A, B, C, k, k + 1));
            for (int i = 0; i < 3; ++i)
                expected.push_back(mean_of_quadratic(A, B, C, k + i / 3.0, k + (i + 1) / 3.0));
        }
        EXPECT_TRUE(Near(refine(s, 2), expected, kQuadratic));
    }
    const std::vector<double> s = random_signal(20, 5);
    const std::vector<double> f = refine(s, 2);
    for (int k = 0; k < 20; ++k) {
        SCOPED_TRACE(k);
        EXPECT_NEAR((f[3 * k] + f[3 * k + 1] + f[3 * k + 2]) / 3, s[k], kWorked);
    }
}

}  // namespace
