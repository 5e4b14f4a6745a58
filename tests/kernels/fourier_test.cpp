// The Fourier kernels, the DCT-IV and the bell: bit for bit against their slow twins, against
// direct sums in long double, and on the worked values.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "kernels/dct4.h"
#include "kernels/fourier.h"
#include "tests/kernels/slow_fourier.h"
#include "tests/support/testing.h"

namespace {

using testing_support::BitIdentical;
using testing_support::Near;
using testing_support::random_signal;

constexpr double kGuard = -12345.0;
constexpr long double kPi = 3.141592653589793238462643383279502884L;

// The FFT against a direct sum, relative to the input's norm: rounding grows like the square root
// of log2(n) ulps, and each twiddle is within an ulp or so of its exact value.
constexpr double kFft = 2e-15;
// The DCT-IV runs an FFT of 8n values: a few more stages of rounding.
constexpr double kDct = 1e-15;

// A 1-based call on a copy of x held between two guards: element 0 is the kernel's data[0].
template <typename Kernel>
std::vector<double> guarded(Kernel kernel, const std::vector<double>& x)
{
    std::vector<double> buffer(x.size() + 2, kGuard);
    std::copy(x.begin(), x.end(), buffer.begin() + 1);
    kernel(buffer.data());
    EXPECT_EQ(buffer.front(), kGuard) << "data[0] touched";
    EXPECT_EQ(buffer.back(), kGuard) << "wrote past the end";
    return std::vector<double>(buffer.begin() + 1, buffer.end() - 1);
}

std::vector<double> four1(const std::vector<double>& z, int direction)
{
    const unsigned points = static_cast<unsigned>(z.size() / 2);
    return guarded([&](double* d) { kernels::four1(d, points, direction); }, z);
}

std::vector<double> realft(const std::vector<double>& x, int direction)
{
    const unsigned length = static_cast<unsigned>(x.size());
    return guarded([&](double* d) { kernels::realft(d, length, direction); }, x);
}

// Interleaved complex points with random parts, and a few signed zeros and spikes among them.
std::vector<double> test_points(int doubles, int seed)
{
    std::vector<double> z = random_signal(doubles, seed);
    for (int i = 0; i < doubles; i += 7) z[i] = (i % 2) ? -0.0 : 0.0;
    if (doubles > 3) z[3] = 1e300;
    return z;
}

std::vector<double> dct4(const std::vector<double>& x)
{
    const int n = static_cast<int>(x.size());
    std::vector<double> y(n), work(8 * n);
    kernels::cosine_type4(x.data(), y.data(), work.data(), n);
    return y;
}

// The same through tables made beforehand, shared by two calls.
std::vector<double> prepared_dct4(const std::vector<double>& x)
{
    const int n = static_cast<int>(x.size());
    std::vector<double> tables(kernels::cosine_type4_table_size(n));
    kernels::cosine_type4_tables(n, tables.data());
    std::vector<double> y(n), again(n), work(4 * n);
    kernels::cosine_type4(x.data(), y.data(), work.data(), tables.data(), n);
    kernels::cosine_type4(x.data(), again.data(), work.data(), tables.data(), n);
    EXPECT_TRUE(BitIdentical(again, y));
    return y;
}

std::vector<double> slow_dct4(const std::vector<double>& x)
{
    const int n = static_cast<int>(x.size());
    std::vector<double> y(n), work(8 * n);
    slow::cosine_type4(x.data(), y.data(), work.data(), n);
    return y;
}

double norm(const std::vector<double>& x)
{
    double s = 0;
    for (double v : x) s += v * v;
    return std::sqrt(s);
}

TEST(BitIdentical, Four1BothDirections)
{
    for (unsigned points = 0; points <= 4096; points = points ? 2 * points : 1) {
        for (int direction : {1, -1}) {
            SCOPED_TRACE("points=" + std::to_string(points) +
                         " direction=" + std::to_string(direction));
            const std::vector<double> z = test_points(2 * points, points + direction);
            const std::vector<double> slow =
                guarded([&](double* d) { slow::four1(d, points, direction); }, z);
            EXPECT_TRUE(BitIdentical(four1(z, direction), slow));
        }
    }
}

TEST(BitIdentical, RealftBothDirections)
{
    for (unsigned length = 2; length <= 8192; length *= 2) {
        for (int direction : {1, -1}) {
            SCOPED_TRACE("length=" + std::to_string(length) +
                         " direction=" + std::to_string(direction));
            const std::vector<double> x = test_points(length, 3 * length + direction);
            const std::vector<double> slow =
                guarded([&](double* d) { slow::realft(d, length, direction); }, x);
            EXPECT_TRUE(BitIdentical(realft(x, direction), slow));
        }
    }
}

TEST(BitIdentical, CosineType4)
{
    // Up to 2^16: past the lengths whose stages all fit in one cache block, and through every
    // count of stages left for the last tile pass.
    for (int n = 1; n <= (1 << 16); n *= 2) {
        SCOPED_TRACE("n=" + std::to_string(n));
        const std::vector<double> x = test_points(n, 5 * n), slow = slow_dct4(x);
        EXPECT_TRUE(BitIdentical(dct4(x), slow));
        EXPECT_TRUE(BitIdentical(prepared_dct4(x), slow));
    }
    // Infinities and NaNs travel through the same operations. Which NaN comes out of an
    // operation on two NaNs depends on the operand order the compiler picks, so NaNs only have
    // to agree as NaNs.
    std::vector<double> x = random_signal(64, 9);
    x[5] = std::numeric_limits<double>::infinity();
    x[40] = std::numeric_limits<double>::quiet_NaN();
    std::vector<double> fast = dct4(x), prepared = prepared_dct4(x), slow = slow_dct4(x);
    for (int j = 0; j < 64; ++j) {
        if (std::isnan(slow[j]) && std::isnan(fast[j])) fast[j] = slow[j] = 0.0;
        if (std::isnan(prepared[j])) prepared[j] = 0.0;
    }
    EXPECT_TRUE(BitIdentical(fast, slow));
    EXPECT_TRUE(BitIdentical(prepared, slow));
}

TEST(Known, Four1TrivialLengths)
{
    EXPECT_TRUE(four1({}, 1).empty());  // points = 0: only the guards, untouched
    const std::vector<double> one = {-0.0, 3.5};
    EXPECT_TRUE(BitIdentical(four1(one, 1), one));
    EXPECT_TRUE(BitIdentical(four1(one, -1), one));
}

TEST(Known, RealftSmallLengths)
{
    EXPECT_EQ(realft({3, 5}, 1), (std::vector<double>{8, -2}));
    // Length 4 runs no pass of the combining loop: F_1 comes from the two-point transform.
    EXPECT_EQ(realft({1, 2, 3, 4}, 1), (std::vector<double>{10, -2, -2, -2}));
}

// Direct sums in long double, sign +1 for the forward direction of both kernels.
std::vector<double> direct_dft(const std::vector<double>& z, int direction)
{
    const int points = static_cast<int>(z.size() / 2);
    std::vector<double> out(z.size());
    for (int k = 0; k < points; ++k) {
        long double re = 0, im = 0;
        for (int j = 0; j < points; ++j) {
            const long double a =
                direction * 2 * kPi * ((static_cast<long>(j) * k) % points) / points;
            re += z[2 * j] * cosl(a) - z[2 * j + 1] * sinl(a);
            im += z[2 * j] * sinl(a) + z[2 * j + 1] * cosl(a);
        }
        out[2 * k] = static_cast<double>(re);
        out[2 * k + 1] = static_cast<double>(im);
    }
    return out;
}

TEST(Accuracy, Four1AgainstDirectSum)
{
    for (int points = 1; points <= 1024; points *= 2) {
        for (int direction : {1, -1}) {
            SCOPED_TRACE("points=" + std::to_string(points) +
                         " direction=" + std::to_string(direction));
            const std::vector<double> z = random_signal(2 * points, 11 * points);
            EXPECT_TRUE(Near(four1(z, direction), direct_dft(z, direction), kFft * norm(z)));
        }
    }
}

TEST(Accuracy, RealftAgainstDirectSum)
{
    for (int length = 2; length <= 1024; length *= 2) {
        SCOPED_TRACE("length=" + std::to_string(length));
        const std::vector<double> x = random_signal(length, 13 * length);
        std::vector<double> z(2 * length, 0.0);
        for (int j = 0; j < length; ++j) z[2 * j] = x[j];
        const std::vector<double> f = direct_dft(z, 1);
        std::vector<double> packed(length);
        packed[0] = f[0];
        packed[1] = f[length];  // the Nyquist term
        for (int k = 1; k < length / 2; ++k) {
            packed[2 * k] = f[2 * k];
            packed[2 * k + 1] = f[2 * k + 1];
        }
        EXPECT_TRUE(Near(realft(x, 1), packed, kFft * norm(x)));
    }
}

TEST(RoundTrip, InverseThenForwardScales)
{
    for (int points = 1; points <= 1024; points *= 4) {
        SCOPED_TRACE("points=" + std::to_string(points));
        const std::vector<double> z = random_signal(2 * points, points);
        std::vector<double> scaled = z;
        for (double& v : scaled) v *= points;
        EXPECT_TRUE(Near(four1(four1(z, -1), 1), scaled, kFft * points * norm(z)));

        const int length = 2 * points;
        const std::vector<double> x = random_signal(length, length);
        std::vector<double> half = x;
        for (double& v : half) v *= length / 2;
        EXPECT_TRUE(Near(realft(realft(x, 1), -1), half, kFft * length * norm(x)));
    }
}

TEST(Accuracy, CosineType4AgainstCosineSum)
{
    for (int n = 1; n <= 1024; n *= 2) {
        SCOPED_TRACE("n=" + std::to_string(n));
        const std::vector<double> x = random_signal(n, 17 * n);
        std::vector<double> sum(n);
        for (int j = 0; j < n; ++j) {
            long double s = 0;
            for (int i = 0; i < n; ++i) {
                const long phase = (static_cast<long>(2 * i + 1) * (2 * j + 1)) % (8 * n);
                s += x[i] * cosl(kPi * phase / (4 * n));
            }
            sum[j] = static_cast<double>(s * sqrtl(2.0L / n));
        }
        EXPECT_TRUE(Near(dct4(x), sum, kDct * norm(x)));
    }
}

TEST(Known, CosineType4WorkedValues)
{
    // A few ulps: the 16-point FFT's rounding and its angle constant.
    constexpr double kWorked = 1e-15;
    EXPECT_NEAR(dct4({0.75})[0], 0.75, kWorked);
    const double c1 = std::cos(kPi / 8), c3 = std::cos(3 * kPi / 8);
    EXPECT_TRUE(Near(dct4({1, 0}), {c1, c3}, kWorked));
    EXPECT_TRUE(Near(dct4({0, 1}), {c3, -c1}, kWorked));
}

TEST(RoundTrip, CosineType4IsItsOwnInverse)
{
    // Two FFTs' rounding, which grows slowly with n: about 1e-15 at n = 1024 for inputs of
    // magnitude 1.
    for (auto [n, tolerance] : {std::pair{4, 2e-15}, {16, 2e-15}, {1024, 3e-15}}) {
        SCOPED_TRACE("n=" + std::to_string(n));
        const std::vector<double> x = random_signal(n, 19 * n);
        EXPECT_TRUE(Near(dct4(dct4(x)), x, tolerance));
    }
}

TEST(Known, CosineType4InPlaceAndEmpty)
{
    const std::vector<double> x = random_signal(256, 23);
    std::vector<double> y = x, work(8 * 256);
    kernels::cosine_type4(y.data(), y.data(), work.data(), 256);
    EXPECT_TRUE(BitIdentical(y, dct4(x)));

    double untouched = kGuard;
    kernels::cosine_type4(&untouched, &untouched, &untouched, 0);
    EXPECT_EQ(untouched, kGuard);
}

TEST(Overflow, CosineType4NearTheTopOfTheRange)
{
    // Random input of peak 2^1022: the exact outputs stay below 2^1023, and so must every sum on
    // the way. Scaling by a power of two is exact in every operation, so the transform of x must
    // be that of x 2^-1000, times 2^1000, bit for bit.
    for (int n : {16, 1024, 16384}) {
        SCOPED_TRACE("n=" + std::to_string(n));
        std::vector<double> x = random_signal(n, 29 * n), small = x;
        for (int i = 0; i < n; ++i) {
            x[i] = std::ldexp(x[i], 1022);
            small[i] = std::ldexp(small[i], 22);
        }
        std::vector<double> expected = dct4(small);
        for (double& v : expected) v = std::ldexp(v, 1000);
        EXPECT_TRUE(BitIdentical(dct4(x), expected));
    }
}

TEST(Known, MakebellWorkedValuesAndUnitSum)
{
    // bm = sqrt(1 - bp^2) turns the ulp of bp^2 near 1 into ulp / (2 bm): 6e-16 for the
    // smallest bm of h = 4.
    constexpr double kBell = 1e-15;
    double bp[4], bm[4];
    kernels::makebell(4, bp, bm);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(bp[i], std::sin((9 + 2 * i) * kPi / 32), kBell);
        EXPECT_NEAR(bm[i], std::cos((9 + 2 * i) * kPi / 32), kBell);
    }
    constexpr double kUnitSum = 4e-16;  // two squares and a sum of values below 1: two ulps of 1
    for (int h : {1, 3, 64, 1000}) {
        std::vector<double> p(h), m(h);
        kernels::makebell(h, p.data(), m.data());
        for (int i = 0; i < h; ++i) {
            EXPECT_NEAR(p[i] * p[i] + m[i] * m[i], 1.0, kUnitSum) << "h=" << h << " i=" << i;
            EXPECT_GT(p[i], 0.7071067811865475);
            EXPECT_GT(m[i], 0.0);
        }
    }
    double untouched = kGuard;
    kernels::makebell(0, &untouched, &untouched);
    kernels::makebell(-3, &untouched, &untouched);
    EXPECT_EQ(untouched, kGuard);
}

}  // namespace
