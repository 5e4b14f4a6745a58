#include "kernels/sines.h"
#include "kernels/sine_kernels.h"

#include <bit>
#include <cstdint>

// Reduction by multiples of pi/2 in three parts (Cody and Waite), then the polynomials of
// kernels/sine_kernels.h carried with the reduction's tail.

namespace kernels {

namespace {

// pi/2 = kPio2a + kPio2aTail = kPio2a + kPio2b + kPio2bTail = kPio2a + kPio2b + kPio2c +
// kPio2cTail, each sum more precise; kPio2a, kPio2b and kPio2c have 33 significant bits, so their
// products with a quotient below 2^20 are exact.
constexpr double kTwoOverPi = 6.36619772367581382433e-01;
constexpr double kPio2a = 1.57079632673412561417e+00;
constexpr double kPio2aTail = 6.07710050650619224932e-11;
constexpr double kPio2b = 6.07710050630396597660e-11;
constexpr double kPio2bTail = 2.02226624879595063154e-21;
constexpr double kPio2c = 2.02226624871116645580e-21;
constexpr double kPio2cTail = 8.47842766036889956997e-32;
constexpr double kQuarterPi = 7.85398163397448278999e-01;

int exponent(double x) { return static_cast<int>((std::bit_cast<std::uint64_t>(x) >> 52) & 0x7ff); }

// x = q pi/2 + (y0 + y1) with |y0 + y1| <= pi/4 (a little more after rounding); returns q mod 4.
// Each further round subtracts the next part of pi/2, taken only when the one before cancelled
// so many leading bits that its result is short of full precision.
int reduce(double x, double& y0, double& y1)
{
    // Round to the nearest integer by the 1.5 * 2^52 shift, exact for |x 2/pi| < 2^51.
    constexpr double kShift = 6755399441055744.0;
    const double q = (x * kTwoOverPi + kShift) - kShift;
    double r = x - q * kPio2a;  // exact: q kPio2a is exact and close to x
    double w = q * kPio2aTail;
    y0 = r - w;
    const int e = exponent(x);
    if (e - exponent(y0) > 16) {
        double t = r;
        w = q * kPio2b;
        r = t - w;
        w = q * kPio2bTail - ((t - r) - w);
        y0 = r - w;
        if (e - exponent(y0) > 49) {
            t = r;
            w = q * kPio2c;
            r = t - w;
            w = q * kPio2cTail - ((t - r) - w);
            y0 = r - w;
        }
    }
    y1 = (r - y0) - w;
    return static_cast<int>(static_cast<long long>(q) & 3);
}

bool small(double x) { return x <= kQuarterPi && x >= -kQuarterPi; }

bool tiny(double x) { return x < 0x1p-27 && x > -0x1p-27; }

}  // namespace

SineCosine sine_cosine(double x)
{
    if (tiny(x)) return {x, 1.0};  // to within rounding; keeps the sign of zero
    if (small(x)) return {sin_kernel(x, 0.0), cos_kernel(x, 0.0)};
    if (!(x - x == 0.0)) return {x - x, x - x};  // infinity or NaN
    double y0, y1;
    const int quadrant = reduce(x, y0, y1);
    const double s = sin_kernel(y0, y1), c = cos_kernel(y0, y1);
    switch (quadrant) {
        case 0:
            return {s, c};
        case 1:
            return {c, -s};
        case 2:
            return {-s, -c};
        default:
            return {-c, s};
    }
}

double sine(double x) { return sine_cosine(x).sine; }

double cosine(double x) { return sine_cosine(x).cosine; }

}  // namespace kernels
