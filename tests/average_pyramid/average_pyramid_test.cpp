// The average pyramid and the linear refinement through our host: worked examples, round trips,
// linearity, quadratic reproduction, the layout, and the messages (named after the median
// plug-ins).

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "host/inprocess_host.h"
#include "tests/support/triadic_cases.h"
#include "tests/support/testing.h"

namespace {

using host::Array;
using testing_support::BitIdentical;
using testing_support::Near;
using testing_support::random_signal;
using triadic_cases::power3;
using triadic_cases::size_of;

const double kRoot3 = std::sqrt(3.0);

// Linear identities lose a few ulps per level of the coefficients' size, which
// grows as 3^(J/2) times the signal's.
constexpr double kRelative = 1e-11;
// Worked examples: values below 30 through a few sums over 27 or 9 and products with sqrt(3).
constexpr double kWorked = 1e-14;
// The same for values of order 1.
constexpr double kWorkedUnit = 1e-15;
// A constant -2 through means and a refinement that reproduces it: its details are rounding.
constexpr double kConstantDetails = 1e-13;
// Quadratics of values up to about 120: sums of a few terms over 9, a few ulps of 120.
constexpr double kQuadratic = 1e-12;

std::vector<double> call(const char* plugin, const std::vector<double>& data, double L, double degree)
{
    const Array out = host::call(plugin, {Array::row(data), Array::scalar(L), Array::scalar(degree)});
    EXPECT_EQ(host::arrays_left_behind(), 0);
    EXPECT_EQ(out.rows(), 1u);
    return out.values();
}

std::vector<double> decompose(const std::vector<double>& x, double L, double degree)
{
    return call("average_pyramid_decompose", x, L, degree);
}

std::vector<double> reconstruct(const std::vector<double>& wc, double L, double degree)
{
    return call("average_pyramid_reconstruct", wc, L, degree);
}

TEST(Known, WorkedExamples)
{
    std::vector<double> ramp_wc(18, 0.0);
    ramp_wc[0] = kRoot3, ramp_wc[1] = 4 * kRoot3, ramp_wc[2] = 7 * kRoot3;
    EXPECT_TRUE(Near(decompose({0, 1, 2, 3, 4, 5, 6, 7, 8}, 1, 2), ramp_wc, kWorked));

    const std::vector<double> x = {0, 0, 3, 9, 7, 8, 5, 4, 6};
    const std::vector<double> wc = {kRoot3, 8 * kRoot3, 5 * kRoot3, 0, 0, 0, 0, 0, 0,
                                    -1, -1, 2, 1, -1, 0, 0, -1, 1};
    EXPECT_TRUE(Near(decompose(x, 1, 0), wc, kWorked));
    EXPECT_TRUE(Near(reconstruct(wc, 1, 0), x, kWorked));
    // The median pyramid of the same signal differs in the first block, whose median is 0.
    EXPECT_EQ(host::call("pyramid_decompose", {Array::row(x), Array::scalar(1), Array::scalar(0)}).values()[0],
              0.0);
}

TEST(RoundTrip, DegreesLevelsAndSignals)
{
    triadic_cases::expect_round_trips("average_pyramid_decompose", "average_pyramid_reconstruct", {2, 3, 5, 7});
}

TEST(Known, LinearInTheSignal)
{
    const int n = power3(5);
    const std::vector<double> x = random_signal(n, 1), y = random_signal(n, 2);
    std::vector<double> mix;
    for (int i = 0; i < n; ++i) mix.push_back(2.5 * x[i] - 4 * y[i]);
    for (double degree : {0.0, 2.0}) {
        SCOPED_TRACE(degree);
        const std::vector<double> wx = decompose(x, 2, degree), wy = decompose(y, 2, degree);
        std::vector<double> expected;
        for (int i = 0; i < 2 * n; ++i) expected.push_back(2.5 * wx[i] - 4 * wy[i]);
        EXPECT_TRUE(Near(decompose(mix, 2, degree), expected, kRelative * 16));
        // And the inverse: the zero stretches stay zero, so the combination is a valid row.
        EXPECT_TRUE(Near(reconstruct(expected, 2, degree), mix, kRelative * 16));
    }
}

// Degree 2 reproduces quadratics in the sample index, ends included: no details at any level.
// Degree 0 leaves details for anything but constants.
TEST(Known, QuadraticsHaveNoDetails)
{
    const int J = 5, n = power3(J);
    std::vector<double> q;
    for (int i = 0; i < n; ++i) q.push_back(0.5 * i * i - 3 * i + 2);
    const std::vector<double> wc = decompose(q, 1, 2);
    EXPECT_TRUE(Near(std::vector<double>(wc.begin() + 3, wc.end()), std::vector<double>(2 * n - 3, 0.0),
                     kRelative * size_of(q)));
    const std::vector<double> flat = decompose(std::vector<double>(n, -2.0), 1, 0);
    EXPECT_TRUE(Near(std::vector<double>(flat.begin() + 3, flat.end()), std::vector<double>(2 * n - 3, 0.0),
                     kConstantDetails));
    const std::vector<double> part = decompose(std::vector<double>(q.begin(), q.begin() + 9), 1, 0);
    EXPECT_NE(part[9], 0.0);
}

TEST(Shapes, LayoutLevelsAndOddLengths)
{
    const int J = 4, n = power3(J);
    const std::vector<double> x = random_signal(n, 6);
    const Array input = Array::column(x);
    for (int L = 1; L <= J; ++L) {
        SCOPED_TRACE(L);
        const std::vector<double> wc =
            host::call("average_pyramid_decompose", {input, Array::scalar(L), Array::scalar(2)}).values();
        EXPECT_TRUE(BitIdentical(input.values(), x));  // the input is not changed
        ASSERT_EQ(wc.size(), 2u * n);
        EXPECT_TRUE(BitIdentical(wc, decompose(x, L + 0.9, 2.5)));  // row = column; truncation
        for (int j = L; j < J; ++j)
            for (int i = 2 * power3(j); i < power3(j + 1); ++i) EXPECT_EQ(wc[i], 0.0) << i;
    }
    // L = J: the signal is the coarse part.
    std::vector<double> whole = x;
    whole.resize(2 * n, 0.0);
    EXPECT_TRUE(BitIdentical(decompose(x, J, 0), whole));
    EXPECT_TRUE(BitIdentical(reconstruct(whole, J, 2), x));
    // The inverse ignores the zero stretches and a last odd value.
    std::vector<double> wc = decompose(x, 2, 2);
    const std::vector<double> back = reconstruct(wc, 2, 2);
    for (int i = 9; i < 27; ++i) wc[i] = 7.0 * i;
    wc.push_back(3.0);
    EXPECT_TRUE(BitIdentical(reconstruct(wc, 2, 2), back));
}

// Every message names the median plug-in of the same direction.
TEST(Rejects, MessagesNameTheMedianPlugins)
{
    triadic_cases::expect_rejections("average_pyramid_decompose",
                                     triadic_cases::pyramid_rejections("pyramid_decompose"));
    triadic_cases::expect_rejections("average_pyramid_reconstruct",
                                     triadic_cases::pyramid_rejections("pyramid_reconstruct"));
}

// ---- linear_triadic_predict ----------------------------------------------------------------

std::vector<double> predict(const Array& s, double degree)
{
    const Array f = host::call("linear_triadic_predict", {s, Array::scalar(degree)});
    EXPECT_EQ(host::arrays_left_behind(), 0);
    EXPECT_EQ(f.rows(), 1u);
    return f.values();
}

std::vector<double> over9(const std::vector<double>& v)
{
    std::vector<double> out;
    for (double x : v) out.push_back(x / 9);
    return out;
}

TEST(Predict, WorkedExamples)
{
    EXPECT_TRUE(Near(predict(Array::row({0, 1, 2}), 2),
                     {-1.0 / 3, 0, 1.0 / 3, 2.0 / 3, 1, 4.0 / 3, 5.0 / 3, 2, 7.0 / 3}, kWorkedUnit));
    EXPECT_TRUE(Near(predict(Array::row({0, 1, 0}), 2), over9({-7, 0, 5, 8, 9, 8, 5, 0, -7}), kWorkedUnit));
    EXPECT_TRUE(Near(predict(Array::row({0, 1, 4, 9}), 2),
                     over9({1, 0, 1, 4, 9, 16, 25, 36, 49, 64, 81, 100}), kWorked));
    EXPECT_TRUE(BitIdentical(predict(Array::column({4, 1, 2, 7}), 0), {4, 4, 4, 1, 1, 1, 2, 2, 2, 7, 7, 7}));
}

// Quadratics in the block index are reproduced at the third-centres, ends included, and every
// middle value is the input value itself.
TEST(Predict, QuadraticsAndMiddleValues)
{
    std::vector<double> s, expected;
    for (int k = 0; k < 10; ++k) {
        const auto p = [](double t) { return -1.5 * t * t + 4 * t - 0.25; };
        s.push_back(p(k));
        for (int i = -1; i <= 1; ++i) expected.push_back(p(k + i / 3.0));
    }
    EXPECT_TRUE(Near(predict(Array::row(s), 2), expected, kQuadratic));
    const std::vector<double> r = random_signal(11, 3);
    for (double degree : {0.0, 2.0}) {
        const std::vector<double> f = predict(Array::row(r), degree);
        for (int k = 0; k < 11; ++k) EXPECT_EQ(f[3 * k + 1], r[k]) << k;
    }
}

TEST(Predict, DegreesAndShapes)
{
    const std::vector<double> r = random_signal(5, 4);
    EXPECT_TRUE(BitIdentical(predict(Array::column(r), 2), predict(Array::row(r), 2)));
    EXPECT_TRUE(BitIdentical(predict(Array::row(r), 2.5), predict(Array::row(r), 2)));
    for (double degree : {1.0, 3.0, std::nan("")})
        EXPECT_TRUE(BitIdentical(predict(Array::row(r), degree), std::vector<double>(15, 0.0))) << degree;
    for (auto [rows, cols] : {std::pair{0, 0}, {1, 0}})
        EXPECT_EQ(predict(Array::zeros(rows, cols), 0).size(), 0u);
}

std::vector<double> times_power_of_two(std::vector<double> v, int exponent)
{
    for (double& x : v) x = std::ldexp(x, exponent);
    return v;
}

// A power-of-two scale commutes with every operation that stays in range, so outputs within
// range at 2^1020 are those at 1 times 2^1020, bit for bit: the rules' weighted sums (41a - 19b +
// 5c over 27, ...) outgrow the range on the way there and must not show.
TEST(Known, ExactUnderScalingToTheTopOfTheRange)
{
    // n = 27: every output stays below 6 times the largest input, and 6 * 2^1020 < 2^1024.
    const std::vector<double> x = random_signal(27, 41), wc = random_signal(54, 42);
    // Alternating signs drive 14a - 7b + 2c of the linear rule past 16 times the inputs' scale.
    std::vector<double> s = random_signal(12, 43);
    for (std::size_t k = 0; k < s.size(); ++k) s[k] = (k % 2 ? -0.5 : 0.5) * (1 + std::abs(s[k]));
    for (double degree : {0.0, 2.0}) {
        for (double L : {1.0, 2.0}) {
            SCOPED_TRACE("degree " + std::to_string(degree) + " L " + std::to_string(L));
            EXPECT_TRUE(BitIdentical(decompose(times_power_of_two(x, 1020), L, degree),
                                     times_power_of_two(decompose(x, L, degree), 1020)));
            EXPECT_TRUE(BitIdentical(reconstruct(times_power_of_two(wc, 1020), L, degree),
                                     times_power_of_two(reconstruct(wc, L, degree), 1020)));
        }
        EXPECT_TRUE(BitIdentical(predict(Array::row(times_power_of_two(s, 1020)), degree),
                                 times_power_of_two(predict(Array::row(s), degree), 1020)));
    }
    // Block means of values above 2^1023, whose sums leave the range: the details stay those of
    // the scaled signal, while the coarse part, sqrt(3) times a mean, truly overflows.
    std::vector<double> high = random_signal(9, 44);
    for (double& v : high) v = 1.5 + 0.4 * v;
    const std::vector<double> top = decompose(times_power_of_two(high, 1023), 1, 0);
    const std::vector<double> expected = times_power_of_two(decompose(high, 1, 0), 1023);
    EXPECT_TRUE(BitIdentical({top.begin() + 9, top.end()}, {expected.begin() + 9, expected.end()}));
    for (int i = 0; i < 3; ++i) EXPECT_EQ(top[i], INFINITY) << i;
}

TEST(Rejects, PredictMessagesInCheckOrder)
{
    triadic_cases::expect_rejections("linear_triadic_predict",
                                     triadic_cases::refinement_rejections("linear_triadic_predict"));
}

}  // namespace
