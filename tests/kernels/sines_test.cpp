// The table sine and cosine against long double's: within one ulp of the true value (so the
// correctly rounded value or its neighbour) on every angle the kernels build tables from and on
// dense samples of the whole interval they use, near multiples of pi/2 included.

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <vector>

#include "kernels/sines.h"

namespace {

constexpr long double kPiL = 3.141592653589793238462643383279502884L;

// |ours - truth| in units of the last place of the double nearest the truth.
double ulps(double ours, long double truth)
{
    const double nearest = static_cast<double>(truth);
    if (nearest == 0.0) return ours == 0.0 ? 0.0 : std::numeric_limits<double>::infinity();
    const double ulp = std::nextafter(std::abs(nearest), INFINITY) - std::abs(nearest);
    return static_cast<double>(std::abs(ours - truth) / ulp);
}

struct Worst {
    double sine = 0, cosine = 0;
    double sine_at = 0, cosine_at = 0;
    void check(double x)
    {
        const auto [s, c] = kernels::sine_cosine(x);
        ASSERT_EQ(std::bit_cast<std::uint64_t>(s), std::bit_cast<std::uint64_t>(kernels::sine(x)));
        ASSERT_EQ(std::bit_cast<std::uint64_t>(c),
                  std::bit_cast<std::uint64_t>(kernels::cosine(x)));
        const double es = ulps(s, sinl(x)), ec = ulps(c, cosl(x));
        if (es > sine) sine = es, sine_at = x;
        if (ec > cosine) cosine = ec, cosine_at = x;
    }
    void expect_within(double bound) const
    {
        std::printf("worst: sine %.3f ulp, cosine %.3f ulp\n", sine, cosine);
        EXPECT_LE(sine, bound) << "sine at " << std::hexfloat << sine_at;
        EXPECT_LE(cosine, bound) << "cosine at " << std::hexfloat << cosine_at;
    }
};

TEST(Accuracy, SineCosineDenseSamples)
{
    Worst worst;
    // Every double of a fine grid over [-8, 8], offset so that the grid hits no simple values.
    for (long i = -4000000; i <= 4000000; ++i) worst.check(i * 2e-6 + 0.3e-7);
    // Spread over the whole range of the reduction.
    std::uint64_t state = 12345;
    for (int i = 0; i < 1000000; ++i) {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        const double u = static_cast<double>(state >> 11) * 0x1p-53;
        worst.check((2 * u - 1) * 0x1p20 * 1.5707963267948966);
    }
    // The doubles around multiples of pi/2, where the reduction cancels most.
    for (int q = -64; q <= 64; ++q) {
        double x = static_cast<double>(q * (kPiL / 2));
        for (int k = 0; k < 40; ++k) x = std::nextafter(x, -INFINITY);
        for (int k = 0; k < 80; ++k, x = std::nextafter(x, INFINITY)) worst.check(x);
    }
    // Tiny and signed-zero arguments.
    for (double x : {0.0, -0.0, 1e-300, -1e-300, 0x1p-27, -0x1p-27, 0x1p-26, 1e-9}) worst.check(x);
    worst.expect_within(1.0);
    EXPECT_TRUE(std::signbit(kernels::sine(-0.0)));
}

TEST(Accuracy, SineCosineTableAngles)
{
    // k 2 pi / N, k pi / 2N and the bell's angles, as the kernels form them.
    Worst worst;
    for (int N = 8; N <= (1 << 20); N *= 2) {
        const double theta = 2.0 * 3.141592653589793 / N, step = 3.141592653589793 / (2.0 * N);
        for (int k = 0; k <= N / 2; k += 1 + N / 4096) {
            worst.check(k * theta);
            worst.check((3.0 * k) * theta);
            worst.check(k * step);
            worst.check(k * (6.283185307179586 / N));
        }
    }
    worst.expect_within(1.0);
}

TEST(Known, SineCosineSpecialValues)
{
    EXPECT_EQ(kernels::sine(0.0), 0.0);
    EXPECT_EQ(kernels::cosine(0.0), 1.0);
    EXPECT_TRUE(std::isnan(kernels::sine(INFINITY)));
    EXPECT_TRUE(std::isnan(kernels::cosine(-INFINITY)));
    EXPECT_TRUE(std::isnan(kernels::sine(NAN)));
}

}  // namespace
