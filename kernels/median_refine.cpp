#include "kernels/median_refine.h"
#include "kernels/levels.h"

#include <cmath>

#if defined(__AVX__) || defined(__SSE2__)
#include <immintrin.h>
#endif

#include "kernels/refine_sequence.h"
#include "kernels/wide.h"

// The code of this object's level (kernels/levels.h).
namespace kernels::MULTISCALE_LEVEL {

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

// ---- kWide interior blocks at a time (four, or eight with AVX-512) ---------------------------
// The same operations as interior() in each lane: every piece's numerator and denominator are
// formed as the scalar lines form them, the one chosen by the scalar tests goes to a single
// division, and the radical is the one of that piece.

using mask4 = decltype(wide{} < wide{});  // all bits set in a lane where a test holds

inline wide pick(mask4 m, wide yes, wide no)
{
    return reinterpret_cast<wide>((m & reinterpret_cast<mask4>(yes)) |
                                  (~m & reinterpret_cast<mask4>(no)));
}

inline mask4 within4(wide r, double lo, double hi) { return (lo <= r) & (r <= hi); }

inline wide abs4(wide v)
{
    return reinterpret_cast<wide>(reinterpret_cast<mask4>(v) & 0x7fffffffffffffff);
}

inline wide sqrt4(wide v)
{
#if defined(__AVX512F__)
    // as two halves: GCC 12's _mm512_sqrt_pd warns of its own unset operand
    const vec4 low = __builtin_shufflevector(v, v, 0, 1, 2, 3);
    const vec4 high = __builtin_shufflevector(v, v, 4, 5, 6, 7);
    const vec4 l = reinterpret_cast<vec4>(_mm256_sqrt_pd(reinterpret_cast<__m256d>(low)));
    const vec4 h = reinterpret_cast<vec4>(_mm256_sqrt_pd(reinterpret_cast<__m256d>(high)));
    return __builtin_shufflevector(l, h, 0, 1, 2, 3, 4, 5, 6, 7);
#elif defined(__AVX__)
    return reinterpret_cast<wide>(_mm256_sqrt_pd(reinterpret_cast<__m256d>(v)));
#else
    for (int i = 0; i < kWide; ++i) v[i] = std::sqrt(v[i]);
    return v;
#endif
}

// q1 for kWide ratios, its radical taken once: P, Q or S as r's piece needs (S elsewhere, which
// q2 reuses on its pieces, all within [-3, -1/3]).
inline wide q1_of4(wide r, wide* radical)
{
    const mask4 on_p = within4(r, k7_3, 5), on_q = within4(r, k1_5, k3_7);
    const mask4 on_s = within4(r, -3, kMinus1_3), on_r = within4(r, -11, -3);
    const wide rr = r * r;
    const wide s =
        sqrt4(pick(on_p, rr + 16 * r + 16, pick(on_q, 16 * rr + 16 * r + 1, rr - 62 * r + 1)));
    *radical = s;
    wide num = 7 - r, den = splat_wide(9);
    num = pick(on_r, 214 * r - 323 - 35 * rr, num);
    den = pick(on_r, 288 * (r - 1), den);
    num = pick(on_s, 13 * r + 77 + 8 * s, num);
    den = pick(on_s, splat_wide(135), den);
    num = pick(on_q, 16 * r + 26 - 4 * s, num);
    den = pick(on_q, splat_wide(27), den);
    num = pick(on_p, 7 * r + 59 - 8 * s, num);
    den = pick(on_p, splat_wide(27), den);
    return num / den;
}

// q2 for kWide ratios, s = S(r) wherever r lies in [-3, -1/3].
inline wide q2_of4(wide r, wide s)
{
    const mask4 middle = within4(r, kMinus10_7, kMinus7_10);
    const mask4 sides = within4(r, -3, kMinus10_7) | within4(r, kMinus7_10, kMinus1_3);
    wide num = splat_wide(1), den = splat_wide(1);
    num = pick(sides, 7 * r + 23 + 2 * s, num);
    den = pick(sides, splat_wide(30), den);
    num = pick(middle, (278 - 8 * r) * s + 17 * (r * r) - 1174 * r + 1097, num);
    den = pick(middle, 270 * (4 - 4 * r + s), den);
    return num / den;
}

// Blocks first .. last-1 of the interior rule, each from (s[k-1], s[k], s[k+1]).
void interior_blocks(const double* s, double* f, int first, int last)
{
    int k = first;
    for (; k + kWide <= last; k += kWide) {
        const wide a = load_wide(s + k - 1), b = load_wide(s + k), c = load_wide(s + k + 1);
        const wide d = b - a;
        // A NaN in the triple can meet a NaN made on the way, and which of two NaNs an operation
        // returns depends on operand order the compiler chooses: such lanes take the scalar rule.
        const mask4 scalar = (abs4(d) < kMedianTolerance) | (a != a) | (b != b) | (c != c);
        const wide r = (c - b) / d;
        wide radical;
        const wide out1 = q1_of4(r, &radical) * d + a;
        const wide out2 = q2_of4(r, radical) * d + a;
        const wide inverse = 1 / r;
        wide unused;
        const mask4 away = abs4(r) > kMedianTolerance;
        wide out3 = d * ((r + 1) - q1_of4(inverse, &unused) * r) + a;
        bool all_away = true;
        for (int i = 0; i < kWide; ++i) all_away = all_away && away[i];
        if (!all_away) out3 = pick(away, out3, (10 * d) / 9 + a);
        double* block = f + 3 * k;
        for (int i = 0; i < kWide; ++i) {
            if (scalar[i]) {
                QuadMedRefine(&block[3 * i], &block[3 * i + 1], &block[3 * i + 2], a[i], b[i],
                              c[i]);
            } else {
                block[3 * i] = out1[i];
                block[3 * i + 1] = out2[i];
                block[3 * i + 2] = out3[i];
            }
        }
    }
    for (; k < last; ++k)
        QuadMedRefine(&f[3 * k], &f[3 * k + 1], &f[3 * k + 2], s[k - 1], s[k], s[k + 1]);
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
    if (degree != 2) {
        refine_sequence<QuadMedRefineLeft, QuadMedRefine>(s, f, n, degree);
        return;
    }
    // As refine_sequence, its interior blocks four at a time.
    QuadMedRefineLeft(&f[0], &f[1], &f[2], s[0], s[1], s[2]);
    constexpr double kBlockWork = 60;  // about 3 ns a block on one core
    in_ranges(n - 2, kBlockWork,
              [&](int begin, int end) { interior_blocks(s, f, 1 + begin, 1 + end); });
    double* last = f + 3 * (n - 1);
    QuadMedRefineLeft(&last[2], &last[1], &last[0], -s[n - 1], -s[n - 2], -s[n - 3]);
    last[0] = -last[0];
    last[1] = -last[1];
    last[2] = -last[2];
}

}  // namespace kernels::MULTISCALE_LEVEL

#if MULTISCALE_ENTRIES
namespace kernels {
MULTISCALE_LEVEL_DECLARE(q1)
MULTISCALE_LEVEL_DECLARE(q2)
MULTISCALE_LEVEL_DECLARE(q1left)
MULTISCALE_LEVEL_DECLARE(q2left)
MULTISCALE_LEVEL_DECLARE(q3left)
MULTISCALE_LEVEL_DECLARE(QuadMedRefine)
MULTISCALE_LEVEL_DECLARE(QuadMedRefineLeft)
MULTISCALE_LEVEL_DECLARE(nonlinear_triadic_predict)

double q1(double r) { return MULTISCALE_AT_LEVEL(q1)(r); }

double q2(double r) { return MULTISCALE_AT_LEVEL(q2)(r); }

double q1left(double r) { return MULTISCALE_AT_LEVEL(q1left)(r); }

double q2left(double r) { return MULTISCALE_AT_LEVEL(q2left)(r); }

double q3left(double r) { return MULTISCALE_AT_LEVEL(q3left)(r); }

void QuadMedRefine(double* out1, double* out2, double* out3, double a, double b, double c)
{
    MULTISCALE_AT_LEVEL(QuadMedRefine)(out1, out2, out3, a, b, c);
}

void QuadMedRefineLeft(double* out1, double* out2, double* out3, double a, double b, double c)
{
    MULTISCALE_AT_LEVEL(QuadMedRefineLeft)(out1, out2, out3, a, b, c);
}

void nonlinear_triadic_predict(const double* s, double* f, int n, int degree)
{
    MULTISCALE_AT_LEVEL(nonlinear_triadic_predict)(s, f, n, degree);
}
}  // namespace kernels
#endif
