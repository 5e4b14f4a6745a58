#include "kernels/sines.h"

#include <bit>
#include <cstdint>

// Reduction by multiples of pi/2 in three parts (Cody and Waite), then minimax polynomials on
// [-pi/4, pi/4] carried with the reduction's tail, in the well-known form of the freely
// distributable fdlibm: sin to 2^-58 and cos to 2^-58 relative on that interval, so the rounded
// sum lies within one ulp of the true value.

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

// sin(x + y) for |x + y| <= pi/4, y a tail below half an ulp of x.
double sin_kernel(double x, double y)
{
    constexpr double S1 = -1.66666666666666324348e-01, S2 = 8.33333333332248946124e-03,
                     S3 = -1.98412698298579493134e-04, S4 = 2.75573137070700676789e-06,
                     S5 = -2.50507602534068634195e-08, S6 = 1.58969099521155010221e-10;
    const double z = x * x;
    const double v = z * x;
    const double r = S2 + z * (S3 + z * (S4 + z * (S5 + z * S6)));
    return x - ((z * (0.5 * y - v * r) - y) - v * S1);
}

// cos(x + y) for |x + y| <= pi/4.
double cos_kernel(double x, double y)
{
    constexpr double C1 = 4.16666666666666019037e-02, C2 = -1.38888888888741095749e-03,
                     C3 = 2.48015872894767294178e-05, C4 = -2.75573143513906633035e-07,
                     C5 = 2.08757232129817482790e-09, C6 = -1.13596475577881948265e-11;
    const double z = x * x;
    const double r = z * (C1 + z * (C2 + z * (C3 + z * (C4 + z * (C5 + z * C6)))));
    const double hz = 0.5 * z;
    const double w = 1.0 - hz;
    return w + (((1.0 - w) - hz) + (z * r - x * y));
}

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
