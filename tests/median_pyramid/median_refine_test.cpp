// The median-interpolating refinement kernels: worked values, the normalised functions at their
// bounds, the tolerance and NaN cases, and the medians of quadratics that the rules predict.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "kernels/median_refine.h"
#include "kernels/refine_sequence.h"
#include "tests/support/testing.h"
#include "tests/support/triadic_cases.h"

namespace {

using testing_support::BitIdentical;
using testing_support::Near;
using testing_support::random_signal;

// Closed forms evaluated in double: a few ulps of values of order 1.
constexpr double kWorked = 1e-15;
// Ramps and shifted, scaled sequences: a + d q(r) of values up to 1000, a few ulps of their size.
constexpr double kRamp = 1e-12;
// Block medians of quadratics against the rules: the radicals of q(r) lose digits where r is
// near the bounds of its pieces, far less than a wrong piece would cost.
constexpr double kQuadraticMedians = 1e-9;
// The quadratic trials skip triples whose first difference is below this: r = (c - b)/(b - a)
// is ill-conditioned there.
constexpr double kFarFromFlat = 1e-3;

std::vector<double> refine(const std::vector<double>& s, int degree)
{
    return triadic_cases::guarded_refine(kernels::nonlinear_triadic_predict, s, degree);
}

using Block = void (*)(double*, double*, double*, double, double, double);

std::vector<double> block(Block rule, double a, double b, double c)
{
    std::vector<double> out(3);
    rule(&out[0], &out[1], &out[2], a, b, c);
    return out;
}

TEST(Known, WorkedExamples)
{
    EXPECT_TRUE(Near(refine({0, 1, 2}, 2),
                     {-1.0 / 3, 0, 1.0 / 3, 2.0 / 3, 1, 4.0 / 3, 5.0 / 3, 2, 7.0 / 3}, kWorked));
    EXPECT_TRUE(Near(refine({0, 1, 0}, 2),
                     {-112.0 / 135, 0, 16.0 / 27, 128.0 / 135, 143.0 / 135, 128.0 / 135, 16.0 / 27,
                      0, -112.0 / 135},
                     kWorked));
    EXPECT_TRUE(Near(block(kernels::QuadMedRefine, 0, 1, 1), {7.0 / 9, 1, 10.0 / 9}, kWorked));
    EXPECT_TRUE(BitIdentical(refine({4, 1, 2, 7}, 0), {4, 4, 4, 1, 1, 1, 2, 2, 2, 7, 7, 7}));
}

TEST(Known, OtherDegreesWriteNothing)
{
    for (int degree : {1, 3, -2, -1}) {
        SCOPED_TRACE(degree);
        std::vector<double> f(9, 5.5);
        const std::vector<double> s = {0, 1, 0};
        kernels::nonlinear_triadic_predict(s.data(), f.data(), 3, degree);
        EXPECT_TRUE(BitIdentical(f, std::vector<double>(9, 5.5)));
    }
}

// The sequence is the left rule, the interior rule, then the left rule on the reversed, negated
// end triple with its results negated and reversed.
TEST(Known, SequenceIsBuiltFromTheBlockRules)
{
    for (int n : {3, 4, 10}) {
        SCOPED_TRACE(n);
        const std::vector<double> s = random_signal(n, 40 + n);
        std::vector<double> expected = block(kernels::QuadMedRefineLeft, s[0], s[1], s[2]);
        for (int k = 1; k <= n - 2; ++k) {
            const std::vector<double> b = block(kernels::QuadMedRefine, s[k - 1], s[k], s[k + 1]);
            expected.insert(expected.end(), b.begin(), b.end());
        }
        const std::vector<double> last =
            block(kernels::QuadMedRefineLeft, -s[n - 1], -s[n - 2], -s[n - 3]);
        for (int i = 2; i >= 0; --i) expected.push_back(-last[i]);
        EXPECT_TRUE(BitIdentical(refine(s, 2), expected));
    }
}

struct TripleCase {
    const char* name;
    double a, b, c;
    std::vector<double> interior;  // QuadMedRefine
    std::vector<double> left;      // QuadMedRefineLeft
};

// Test listings name a case by its text, not by its bytes.
void PrintTo(const TripleCase& t, std::ostream* os) { *os << t.name; }

const double kNaN = std::nan("");
const double kTol = kernels::kMedianTolerance;

// Exact results for the flat, mirrored and NaN branches.
const TripleCase kTriples[] = {
    {"flat within the tolerance", 5, 5 + 4e-15, 5 - 4e-15, {5, 5, 5}, {5, 5, 5}},
    {"a = b mirrors", 0, 0, 1, {-1.0 / 9, -0.0, 2.0 / 9}, {-1.0 / 9, -0.0, 2.0 / 9}},
    {"a = b, c NaN", 1, 1, kNaN, {kNaN, kNaN, kNaN}, {kNaN, kNaN, kNaN}},
    {"a NaN", kNaN, 1, 2, {kNaN, kNaN, kNaN}, {kNaN, kNaN, kNaN}},
    {"b NaN", 0, kNaN, 2, {kNaN, kNaN, kNaN}, {kNaN, kNaN, kNaN}},
    // Only the interior rule has the r -> 0 limit of its third value.
    {"c NaN", 0, 1, kNaN, {kNaN, 1, 10.0 / 9}, {kNaN, 0, kNaN}},
    // Differences of exactly the tolerance are not zero: r = 1 and the line is reproduced.
    {"d and c - b exactly 1e-14",
     0,
     kTol,
     2 * kTol,
     {2 * kTol / 3, kTol, 4 * kTol / 3},
     {-kTol / 3, 0, kTol / 3}},
};

class Triple : public testing::TestWithParam<TripleCase> {};

TEST_P(Triple, BranchValues)
{
    const TripleCase& t = GetParam();
    const double a = t.a, b = t.b, c = t.c;
    // Equal up to a few ulps of the triple's size, with NaN where NaN is expected and the sign
    // of every zero kept.
    constexpr double kBranchUlps = 4e-16;
    double size = 0;
    for (double v : {a, b, c})
        if (std::isfinite(v)) size = std::max(size, std::abs(v));
    const auto same = [size](const std::vector<double>& got, const std::vector<double>& want) {
        for (std::size_t i = 0; i < got.size(); ++i) {
            const bool ok = std::isnan(want[i])
                                ? std::isnan(got[i])
                                : std::abs(got[i] - want[i]) <= kBranchUlps * size &&
                                      std::signbit(got[i]) == std::signbit(want[i]);
            if (!ok)
                return testing::AssertionFailure()
                       << "index " << i << ": " << got[i] << " vs " << want[i];
        }
        return testing::AssertionSuccess();
    };
    EXPECT_TRUE(same(block(kernels::QuadMedRefine, a, b, c), t.interior)) << "interior";
    EXPECT_TRUE(same(block(kernels::QuadMedRefineLeft, a, b, c), t.left)) << "left";
}

INSTANTIATE_TEST_SUITE_P(Known, Triple, testing::ValuesIn(kTriples), [](const auto& info) {
    std::string s = info.param.name;
    for (char& ch : s)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return s;
});

// A difference just below the tolerance counts as zero, exactly at it does not.
TEST(Known, ToleranceIsStrict)
{
    const double below = std::nextafter(kTol, 0.0);
    EXPECT_TRUE(BitIdentical(block(kernels::QuadMedRefine, 0, below, below), {0, 0, 0}));
    EXPECT_TRUE(BitIdentical(block(kernels::QuadMedRefineLeft, 0, below, below), {0, 0, 0}));
    // c - b exactly 1e-14 with a = b is not flat: the mirrored triple is predicted.
    const std::vector<double> mirrored = block(kernels::QuadMedRefine, 0, 0, kTol);
    constexpr double kFewUlps = 1e-15;  // relative to values of the tolerance's size
    EXPECT_NE(mirrored[0], 0.0);
    EXPECT_TRUE(Near(mirrored, {-kTol / 9, 0, 2 * kTol / 9}, kTol * kFewUlps));
    // The interior third value takes its r -> 0 limit up to and including r = 1e-14.
    const auto third = [](double r) { return block(kernels::QuadMedRefine, -1, 0, r)[2]; };
    EXPECT_EQ(third(kTol), 10.0 / 9 - 1);
    EXPECT_NE(third(std::nextafter(kTol, 1.0)), 10.0 / 9 - 1);
    // Just past the tolerance the third value leaves its limit only by what r = 1e-14 changes.
    constexpr double kPastTheLimit = 1e-13;
    EXPECT_NEAR(third(std::nextafter(kTol, 1.0)), 10.0 / 9 - 1, kPastTheLimit);
}

// The radicals and the rational piece of the normalised functions, straight from their formulas.
double P(double r) { return std::sqrt(r * r + 16 * r + 16); }
double Q(double r) { return std::sqrt(16 * (r * r) + 16 * r + 1); }
double S(double r) { return std::sqrt(r * r - 62 * r + 1); }
double R(double r) { return (214 * r - 323 - 35 * (r * r)) / (288 * (r - 1)); }

struct BoundCase {
    const char* function;
    double (*q)(double);
    double bound;
    std::function<double(double)> line;  // the line listed first among those naming the bound
};

const BoundCase kBounds[] = {
    {"q1", kernels::q1, 7.0 / 3, [](double r) { return (7 * r + 59 - 8 * P(r)) / 27; }},
    {"q1", kernels::q1, 5, [](double r) { return (7 * r + 59 - 8 * P(r)) / 27; }},
    {"q1", kernels::q1, 1.0 / 5, [](double r) { return (16 * r + 26 - 4 * Q(r)) / 27; }},
    {"q1", kernels::q1, 3.0 / 7, [](double r) { return (16 * r + 26 - 4 * Q(r)) / 27; }},
    {"q1", kernels::q1, -3, [](double r) { return (13 * r + 77 + 8 * S(r)) / 135; }},
    {"q1", kernels::q1, -1.0 / 3, [](double r) { return (13 * r + 77 + 8 * S(r)) / 135; }},
    {"q1", kernels::q1, -11, R},
    {"q2", kernels::q2, -10.0 / 7,
     [](double r) {
         return ((278 - 8 * r) * S(r) + 17 * (r * r) - 1174 * r + 1097) /
                (270 * (4 - 4 * r + S(r)));
     }},
    {"q2", kernels::q2, -7.0 / 10,
     [](double r) {
         return ((278 - 8 * r) * S(r) + 17 * (r * r) - 1174 * r + 1097) /
                (270 * (4 - 4 * r + S(r)));
     }},
    {"q2", kernels::q2, -3, [](double r) { return (7 * r + 23 + 2 * S(r)) / 30; }},
    {"q2", kernels::q2, -1.0 / 3, [](double r) { return (7 * r + 23 + 2 * S(r)) / 30; }},
    {"q1left", kernels::q1left, 7.0 / 3, [](double r) { return (76 * r + 251 - 56 * P(r)) / 27; }},
    {"q1left", kernels::q1left, 5, [](double r) { return (76 * r + 251 - 56 * P(r)) / 27; }},
    {"q1left", kernels::q1left, 1.0 / 5, [](double r) { return (8 * Q(r) - 32 * r - 25) / 27; }},
    {"q1left", kernels::q1left, 3.0 / 7, [](double r) { return (8 * Q(r) - 32 * r - 25) / 27; }},
    {"q1left", kernels::q1left, -3, [](double r) { return (11 * r - 101 - 14 * S(r)) / 270; }},
    {"q1left", kernels::q1left, -1.0 / 3,
     [](double r) { return (11 * r - 101 - 14 * S(r)) / 270; }},
    {"q1left", kernels::q1left, 23.0 / 11, R},
    {"q2left", kernels::q2left, 7.0 / 3, [](double r) { return (5 * r + 19 - 4 * P(r)) / 3; }},
    {"q2left", kernels::q2left, 57.0 / 20, [](double r) { return (5 * r + 19 - 4 * P(r)) / 3; }},
    {"q2left", kernels::q2left, 51.0 / 14, [](double r) { return (5 * r + 19 - 4 * P(r)) / 3; }},
    {"q2left", kernels::q2left, 5, [](double r) { return (5 * r + 19 - 4 * P(r)) / 3; }},
    {"q3left", kernels::q3left, 7.0 / 3, [](double r) { return (22 * r + 107 - 20 * P(r)) / 27; }},
    {"q3left", kernels::q3left, 5, [](double r) { return (22 * r + 107 - 20 * P(r)) / 27; }},
    {"q3left", kernels::q3left, 1.0 / 5, [](double r) { return (16 * r + 17 - 4 * Q(r)) / 27; }},
    {"q3left", kernels::q3left, 3.0 / 7, [](double r) { return (16 * r + 17 - 4 * Q(r)) / 27; }},
    {"q3left", kernels::q3left, -3, [](double r) { return (r + 17 + 2 * S(r)) / 54; }},
    {"q3left", kernels::q3left, -1.0 / 3, [](double r) { return (r + 17 + 2 * S(r)) / 54; }},
    {"q3left", kernels::q3left, 13, R},
};

// Every function is continuous in r, so the value a ulp either side of a bound stays within this.
constexpr double kAcrossBound = 1e-12;

TEST(NormalisedFunctions, BoundTakesTheFirstLineAndIsContinuous)
{
    for (const BoundCase& c : kBounds) {
        SCOPED_TRACE(std::string(c.function) + " at " + std::to_string(c.bound));
        EXPECT_TRUE(BitIdentical({c.q(c.bound)}, {c.line(c.bound)}));
        for (double side : {-INFINITY, INFINITY})
            EXPECT_NEAR(c.q(std::nextafter(c.bound, side)), c.q(c.bound), kAcrossBound);
    }
}

TEST(NormalisedFunctions, StraightLineAndNaN)
{
    EXPECT_EQ(kernels::q1(1), 2.0 / 3);
    EXPECT_EQ(kernels::q2(1), 1.0);
    EXPECT_EQ(kernels::q1left(1), -1.0 / 3);
    EXPECT_EQ(kernels::q2left(1), 0.0);
    EXPECT_EQ(kernels::q3left(1), 1.0 / 3);
    EXPECT_TRUE(std::isnan(kernels::q1(kNaN)));
    EXPECT_EQ(kernels::q2(kNaN), 1.0);
    EXPECT_TRUE(std::isnan(kernels::q1left(kNaN)));
    EXPECT_EQ(kernels::q2left(kNaN), 0.0);
    EXPECT_TRUE(std::isnan(kernels::q3left(kNaN)));
}

// The median of p(t) = A t^2 + B t + C over t uniform on [lo, hi]: p at the midpoint unless the
// vertex lies inside, where the sublevel set of measure (hi - lo)/2 is cut by the nearer end.
double median_of_quadratic(double A, double B, double C, double lo, double hi)
{
    const auto p = [&](double t) { return (A * t + B) * t + C; };
    const double v = A == 0 ? lo : -B / (2 * A);
    if (!(lo < v && v < hi)) return p((lo + hi) / 2);
    const double h = (hi - lo) / 2;
    const double nearer = std::min(v - lo, hi - v);
    const double w = h / 2 <= nearer ? h / 2 : h - nearer;
    return p(v) + A * w * w;
}

// The rules are the block medians, over thirds, of the quadratic whose block medians are the
// triple: draw quadratics, take their medians, and predict the thirds from the blocks.
TEST(Known, PredictsTheMediansOfAQuadratic)
{
    std::mt19937_64 random(2024);
    std::uniform_real_distribution<double> coefficient(-1.0, 1.0);
    const auto m = [](double A, double B, double C, double lo, double hi) {
        return median_of_quadratic(A, B, C, lo, hi);
    };
    int middle_piece = 0;
    for (int trial = 0; trial < 4000; ++trial) {
        const double A = coefficient(random), B = 4 * coefficient(random), C = coefficient(random);
        SCOPED_TRACE("A=" + std::to_string(A) + " B=" + std::to_string(B));
        // Left rule: blocks [0,1], [1,2], [2,3]; the thirds of [0,1].
        const double a = m(A, B, C, 0, 1), b = m(A, B, C, 1, 2), c = m(A, B, C, 2, 3);
        if (std::abs(b - a) > kFarFromFlat) {
            const double r = (c - b) / (b - a);
            middle_piece += 57.0 / 20 < r && r < 51.0 / 14;
            EXPECT_TRUE(
                Near(block(kernels::QuadMedRefineLeft, a, b, c),
                     {m(A, B, C, 0, 1.0 / 3), m(A, B, C, 1.0 / 3, 2.0 / 3), m(A, B, C, 2.0 / 3, 1)},
                     kQuadraticMedians))
                << "left, r=" << r;
        }
        // Interior rule: blocks [-1,0], [0,1], [1,2]; the thirds of [0,1].
        const double l = m(A, B, C, -1, 0);
        if (std::abs(a - l) > kFarFromFlat) {
            EXPECT_TRUE(
                Near(block(kernels::QuadMedRefine, l, a, b),
                     {m(A, B, C, 0, 1.0 / 3), m(A, B, C, 1.0 / 3, 2.0 / 3), m(A, B, C, 2.0 / 3, 1)},
                     kQuadraticMedians))
                << "interior, r=" << (b - a) / (a - l);
        }
    }
    EXPECT_GT(middle_piece, 10) << "the middle piece of q2left was hardly reached";
}

// Ramps are reproduced, ends included: fine value i of block k lies at k + (i - 1)/3.
TEST(Known, RampsAreReproduced)
{
    for (auto [offset, slope] : {std::pair{0.0, 1.0}, {3.5, -2.25}, {-1e3, 1e-3}}) {
        SCOPED_TRACE(slope);
        std::vector<double> s, expected;
        for (int k = 0; k < 12; ++k) {
            s.push_back(offset + slope * k);
            for (int i = 0; i < 3; ++i) expected.push_back(offset + slope * (k + (i - 1) / 3.0));
        }
        EXPECT_TRUE(Near(refine(s, 2), expected, kRamp * (1 + std::abs(offset))));
    }
}

// Every prediction is a + d q(r): it follows a shift and a scaling of the sequence.
TEST(Known, FollowsShiftAndScale)
{
    const std::vector<double> s = random_signal(30, 9);
    const std::vector<double> f = refine(s, 2);
    std::vector<double> moved, expected;
    for (double v : s) moved.push_back(-4 * v + 7);
    for (double v : f) expected.push_back(-4 * v + 7);
    EXPECT_TRUE(Near(refine(moved, 2), expected, kRamp));
}

// The sequence takes its interior blocks four at a time; it must give the bytes of the block
// rules applied one block at a time. The first interior triple of (-1, 0, r, ...) has exactly the
// ratio r: every bound of every piece, a ulp either side, and the special ratios; then long
// sequences with ties, flat stretches, repeated values and non-finite values in every lane.
TEST(Known, SequenceGivesTheBytesOfTheBlockRules)
{
    const auto one_block_at_a_time = [](const std::vector<double>& s) {
        std::vector<double> f(3 * s.size());
        kernels::refine_sequence<kernels::QuadMedRefineLeft, kernels::QuadMedRefine>(
            s.data(), f.data(), static_cast<int>(s.size()), 2);
        return f;
    };
    std::vector<double> ratios = {0,     -0.0,   kTol,     -kTol,     1,   -1,
                                  1e300, -1e300, INFINITY, -INFINITY, kNaN};
    for (const BoundCase& c : kBounds)
        for (double r : {c.bound, -c.bound, 1 / c.bound})
            for (double near : {std::nextafter(r, -HUGE_VAL), r, std::nextafter(r, HUGE_VAL)})
                ratios.push_back(near);
    const std::vector<double> tail = random_signal(5, 3);
    for (double r : ratios) {
        SCOPED_TRACE(r);
        const std::vector<double> s = {-1, 0, r, tail[0], tail[1], tail[2], tail[3], tail[4]};
        EXPECT_TRUE(BitIdentical(refine(s, 2), one_block_at_a_time(s)));
    }
    const std::vector<double> r = random_signal(2000, 77);
    std::vector<std::vector<double>> inputs(5);
    for (std::size_t i = 0; i < r.size(); ++i) {
        inputs[0].push_back(r[i]);
        inputs[1].push_back(std::round(3 * r[i]));  // ties: flat lanes beside others
        inputs[2].push_back(i % 7 < 3 ? 5.0 : r[i]);
        inputs[3].push_back(i % 97 == 0 ? kNaN : i % 89 == 0 ? -INFINITY : 1e-14 * r[i]);
        // NaNs of both signs beside the NaNs the rules make: which comes out must not change.
        const double special[] = {kNaN, -kNaN, INFINITY, -INFINITY, -0.0, 0.0, 5e-324, r[i]};
        inputs[4].push_back(special[(i * 7 + i / 8) % 8]);
    }
    // Ratios near every bound: each value continues the last difference times a bound.
    inputs.push_back({0, 1});
    for (int i = 0; i < 600; ++i) {
        const std::vector<double>& last = inputs.back();
        const double bound = kBounds[i % std::size(kBounds)].bound * (i % 2 ? -1 : 1);
        const double d = last[last.size() - 1] - last[last.size() - 2];
        inputs.back().push_back(last.back() + bound * (d == 0 ? 1 : d / std::abs(d)));
    }
    for (std::size_t c = 0; c < inputs.size(); ++c) {
        SCOPED_TRACE(c);
        EXPECT_TRUE(BitIdentical(refine(inputs[c], 2), one_block_at_a_time(inputs[c])));
    }
}

}  // namespace
