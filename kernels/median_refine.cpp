#include "kernels/median_refine.h"

#include <cmath>

#include "kernels/refine_sequence.h"

namespace kernels {

namespace {

// Interval bounds of the normalised functions, each the double nearest the fraction.
constexpr double k7_3 = 7.0 / 3.0;
constexpr double k3_7 = 3.0 / 7.0;
constexpr double k1_5 = 1.0 / 5.0;
constexpr double kMinus1_3 = -1.0 / 3.0;
constexpr double kMinus10_7 = -10.0 / 7.0;
constexpr double kMinus7_10 = -7.0 / 10.0;
constexpr double k23_11 = 23.0 / 11.0;
constexpr double k57_20 = 57.0 / 20.0;
constexpr double k51_14 = 51.0 / 14.0;

// lo <= r <= hi; false for a NaN r.
inline bool within(double r, double lo, double hi) { return lo <= r && r <= hi; }

inline double P(double r) { return std::sqrt(r * r + 16 * r + 16); }
inline double Q(double r) { return std::sqrt(16 * (r * r) + 16 * r + 1); }
inline double S(double r) { return std::sqrt(r * r - 62 * r + 1); }
inline double R(double r) { return (214 * r - 323 - 35 * (r * r)) / (288 * (r - 1)); }

// QuadMedRefine once d = b - a is known not to be below the tolerance (or is NaN).
void interior(double* out1, double* out2, double* out3, double a, double b, double c)
{
    const double d = b - a;
    const double r = (c - b) / d;
    *out1 = q1(r) * d + a;
    *out2 = q2(r) * d + a;
    // The first value of the reversed triple (c, b, a), whose ratio is 1/r; (10 d)/9 is its
    // limit as r goes to 0.
    *out3 = std::abs(r) > kMedianTolerance ? d * ((r + 1) - q1(1 / r) * r) + a : (10 * d) / 9 + a;
}

// Both block rules when a = b within the tolerance: a flat triple gives a three times; otherwise
// the reversed, negated triple, whose first difference c - b is not below the tolerance (or is
// NaN), takes the interior rule and the results are negated back, so the block receives the
// prediction of b's block.
void flat_start(double* out1, double* out2, double* out3, double a, double b, double c)
{
    if (std::abs(c - b) < kMedianTolerance) {
        *out3 = a;
        *out2 = a;
        *out1 = a;
        return;
    }
    interior(out3, out2, out1, -c, -b, -a);
    *out1 = -*out1;
    *out2 = -*out2;
    *out3 = -*out3;
}

}  // namespace

double q1(double r)
{
    if (within(r, k7_3, 5)) return (7 * r + 59 - 8 * P(r)) / 27;
    if (within(r, k1_5, k3_7)) return (16 * r + 26 - 4 * Q(r)) / 27;
    if (within(r, -3, kMinus1_3)) return (13 * r + 77 + 8 * S(r)) / 135;
    if (within(r, -11, -3)) return R(r);
    return (7 - r) / 9;
}

double q2(double r)
{
    if (within(r, kMinus10_7, kMinus7_10)) {
        const double s = S(r);
        return ((278 - 8 * r) * s + 17 * (r * r) - 1174 * r + 1097) / (270 * (4 - 4 * r + s));
    }
    if (within(r, -3, kMinus10_7) || within(r, kMinus7_10, kMinus1_3))
        return (7 * r + 23 + 2 * S(r)) / 30;
    return 1;
}

double q1left(double r)
{
    if (within(r, k7_3, 5)) return (76 * r + 251 - 56 * P(r)) / 27;
    if (within(r, k1_5, k3_7)) return (8 * Q(r) - 32 * r - 25) / 27;
    if (within(r, -3, kMinus1_3)) return (11 * r - 101 - 14 * S(r)) / 270;
    if (within(r, k23_11, k7_3)) return R(r);
    return (2 * r - 5) / 9;
}

double q2left(double r)
{
    if (within(r, k7_3, k57_20) || within(r, k51_14, 5)) return (5 * r + 19 - 4 * P(r)) / 3;
    // Here the vertex of the interpolating quadratic A t^2 + ... lies in the middle half of the
    // block's middle third (block width 1), where the median over that third is the vertex value
    // plus A/144; in closed form (P - 2r - 4)/27, which meets the line above at both bounds.
    if (k57_20 < r && r < k51_14) return (P(r) - 2 * r - 4) / 27;
    return 0;
}

double q3left(double r)
{
    if (within(r, k7_3, 5)) return (22 * r + 107 - 20 * P(r)) / 27;
    if (within(r, k1_5, k3_7)) return (16 * r + 17 - 4 * Q(r)) / 27;
    if (within(r, -3, kMinus1_3)) return (r + 17 + 2 * S(r)) / 54;
    if (within(r, 5, 13)) return R(r);
    return (4 - r) / 9;
}

void QuadMedRefine(double* out1, double* out2, double* out3, double a, double b, double c)
{
    if (std::abs(b - a) < kMedianTolerance)
        flat_start(out1, out2, out3, a, b, c);
    else
        interior(out1, out2, out3, a, b, c);
}

void QuadMedRefineLeft(double* out1, double* out2, double* out3, double a, double b, double c)
{
    const double d = b - a;
    if (std::abs(d) < kMedianTolerance) {
        flat_start(out1, out2, out3, a, b, c);
        return;
    }
    const double r = (c - b) / d;
    *out1 = q1left(r) * d + a;
    *out2 = q2left(r) * d + a;
    *out3 = q3left(r) * d + a;
}

void nonlinear_triadic_predict(const double* s, double* f, int n, int degree)
{
    refine_sequence<QuadMedRefineLeft, QuadMedRefine>(s, f, n, degree);
}

}  // namespace kernels
