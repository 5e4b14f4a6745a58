// The sequence rule the triadic refinements share, over their two block rules (each writing the
// three fine values of one block, out1 first, from a triple (a, b, c)).
#pragma once

#include <algorithm>
#include <atomic>
#include <cmath>

#include "kernels/parallel.h"

namespace kernels {
// Internal linkage: objects of different instruction-set levels (kernels/levels.h) each keep their
// own copy.
namespace {

// Runs range(begin, end) over begin .. end-1 of count items, in pieces shared over threads when
// count items of about work_per_item multiply-adds each make a large call; every item is done
// once, by the same code, so the results do not depend on the split.
template <class Range>
void in_ranges(int count, double work_per_item, const Range& range)
{
    constexpr int kPerPiece = 1 << 13;
    if (count <= 0) return;
    const int pieces = (count + kPerPiece - 1) / kPerPiece;
    run_pieces(pieces, workers_for(pieces, work_per_item * count), [&](int, int p) {
        const int begin = p * kPerPiece;
        range(begin, std::min(begin + kPerPiece, count));
    });
}

// Multiply-adds a block rule costs, about: what in_ranges weighs a refinement's blocks by.
inline constexpr double kLinearBlockWork = 30;
// The same for one value of a pass that streams through memory (a detail, a mean).
inline constexpr double kElementWork = 10;

// A sequence refinement: f[0 .. 3n-1] from s[0 .. n-1] at the given degree; what the triadic
// pyramids of triadic_forward.h and triadic_inverse.h are built over.
using SequenceRefinement = void (*)(const double* s, double* f, int n, int degree);

using BlockRule = void (*)(double* out1, double* out2, double* out3, double a, double b, double c);

// f[0 .. 3n-1] from s[0 .. n-1]; s and f separate. degree 2: Left on (s[0], s[1], s[2]) for block
// 0, Interior on (s[k-1], s[k], s[k+1]) for blocks k = 1 .. n-2, and for block n-1 Left on the
// reversed, negated end triple, its results negated and reversed (needs n >= 3). degree 0: every
// value three times. Any other degree writes nothing. Large sequences share their interior
// blocks over threads.
template <BlockRule Left, BlockRule Interior>
void refine_sequence(const double* s, double* f, int n, int degree)
{
    if (degree == 2) {
        Left(&f[0], &f[1], &f[2], s[0], s[1], s[2]);
        in_ranges(n - 2, kLinearBlockWork, [&](int begin, int end) {
            for (int k = 1 + begin; k <= end; ++k)
                Interior(&f[3 * k], &f[3 * k + 1], &f[3 * k + 2], s[k - 1], s[k], s[k + 1]);
        });
        double* last = f + 3 * (n - 1);
        Left(&last[2], &last[1], &last[0], -s[n - 1], -s[n - 2], -s[n - 3]);
        last[0] = -last[0];
        last[1] = -last[1];
        last[2] = -last[2];
    } else if (degree == 0) {
        for (int j = 0; j < n; ++j) f[3 * j] = f[3 * j + 1] = f[3 * j + 2] = s[j];
    }
}

// True when |v[i]| < bound for i = 0 .. count-1 (false for NaN); one pass that the compiler
// vectorizes, in ranges shared over threads for long sequences (a whole level of the signal, which
// would otherwise be read on one thread while the others wait).
inline bool all_below(const double* v, int count, double bound)
{
    std::atomic<bool> outside{false};
    in_ranges(count, kElementWork, [&](int begin, int end) {
        long out = 0;  // an integer reduction: a bool would keep the loop scalar
        for (int i = begin; i < end; ++i) out |= !(std::abs(v[i]) < bound);
        if (out != 0) outside.store(true, std::memory_order_relaxed);
    });
    return !outside.load(std::memory_order_relaxed);
}

// A linear block rule whose weights add up past 1 (41a - 19b + 5c, ...) overflows in its sums for
// values near the top of the double range although its result, divided back, is finite. This runs
// Rule as it stands and, only for a result that is not finite from finite a, b and c, runs it
// again on a, b, c times 2^-8 and takes that result times 2^8: the same roundings on a wider
// exponent range. Every finite result keeps its bits; Inf and NaN inputs are left to Rule.
template <BlockRule Rule>
void without_spurious_overflow(double* out1, double* out2, double* out3, double a, double b,
                               double c)
{
    Rule(out1, out2, out3, a, b, c);
    if (std::isfinite(*out1) && std::isfinite(*out2) && std::isfinite(*out3)) return;
    if (!(std::isfinite(a) && std::isfinite(b) && std::isfinite(c))) return;
    constexpr double kDown = 0x1p-8, kUp = 0x1p8;  // the weights of every rule add up below 2^7
    double scaled[3];
    Rule(&scaled[0], &scaled[1], &scaled[2], a * kDown, b * kDown, c * kDown);
    double* const out[3] = {out1, out2, out3};
    for (int i = 0; i < 3; ++i)
        if (!std::isfinite(*out[i])) *out[i] = scaled[i] * kUp;
}

// refine_sequence for linear rules whose weights add up below 2^7, without the overflow of their
// sums: with every |s[k]| below 2^1017 no sum can leave the range and the rules run as they
// stand; otherwise each block runs through without_spurious_overflow. The results are the same
// bits either way wherever they are finite; the check is one pass over s.
template <BlockRule Left, BlockRule Interior>
void refine_linear_sequence(const double* s, double* f, int n, int degree)
{
    if (degree != 2 || all_below(s, n, 0x1p1017)) {
        refine_sequence<Left, Interior>(s, f, n, degree);
        return;
    }
    refine_sequence<without_spurious_overflow<Left>, without_spurious_overflow<Interior>>(s, f, n,
                                                                                          degree);
}

}  // namespace
}  // namespace kernels
