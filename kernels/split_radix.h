// Internal to the Hartley kernels (kernels/hartley.cpp): the split-radix stages, and the constants
// and vector moves that the stages and the permutations around them share.
#pragma once

#include "kernels/levels.h"

#include "kernels/vec4.h"

namespace kernels::MULTISCALE_LEVEL::hartley_parts {

constexpr double kSqrt2 = 1.4142135623730951;     // sqrt 2, correctly rounded
constexpr double kRootHalf = 0.7071067811865476;  // 1/sqrt 2, correctly rounded

// Doubles per vec4.
constexpr int kVectorWidth = 4;

// The four values p[-3] .. p[0], last first.
inline vec4 load_down(const double* p)
{
    const vec4 v = load4(p - 3);
    return __builtin_shufflevector(v, v, 3, 2, 1, 0);
}

inline void store_down(double* p, vec4 v)
{
    store4(p - 3, __builtin_shufflevector(v, v, 3, 2, 1, 0));
}

// Rows r0 .. r3 become columns.
inline void transpose4(vec4& r0, vec4& r1, vec4& r2, vec4& r3)
{
    const vec4 a = __builtin_shufflevector(r0, r1, 0, 4, 2, 6);
    const vec4 b = __builtin_shufflevector(r0, r1, 1, 5, 3, 7);
    const vec4 c = __builtin_shufflevector(r2, r3, 0, 4, 2, 6);
    const vec4 d = __builtin_shufflevector(r2, r3, 1, 5, 3, 7);
    r0 = __builtin_shufflevector(a, c, 0, 1, 4, 5);
    r1 = __builtin_shufflevector(b, d, 0, 1, 4, 5);
    r2 = __builtin_shufflevector(a, c, 2, 3, 6, 7);
    r3 = __builtin_shufflevector(b, d, 2, 3, 6, 7);
}

// Where the twiddles of the blocks of length B (16 <= B <= n) of a transform of length n start in
// the table area: w = q + level_offset(n, B) holds cos and sin of j theta at w[j] and w[T + j],
// cos and sin of 3j theta at w[2T + j] and w[3T + j], j = 1 .. T = B/8 - 1, theta = 2 pi / B;
// the lengths n, n/2, .. follow each other from q[1] on, each taking 4T entries.
inline int level_offset(long n, long B)
{
    return static_cast<int>((n - B) - 4 * (__builtin_ctzl(static_cast<unsigned long>(n)) -
                                           __builtin_ctzl(static_cast<unsigned long>(B))));
}

// The stages of hartley for n = 2^m >= 8 on tables already built (q as in kernels/hartley.h),
// unscaled; the output is left in bit-reversed order.
void split_radix(double* x, int m, const double* q);

// The same in pieces, for a caller that shares them out over threads. split_radix runs the
// L-shaped butterfly of the whole array, then takes its half and its two quarters, each on its
// own, through their later stages; every block of length B = n / ind at start i0 that it meets is
// treated the same way, B >= 8 down to the leaves.

// Offsets from .. to - 1 of the butterfly of the block, each of which reads and writes the eight
// values at offsets j and Q - j of its four quarters (Q = B / 4) alone. A range that does not
// start at 0 starts at 4 + 4i.
void butterfly_offsets(double* x, long i0, int B, int ind, const double* q, int from, int to);

// The block, once through its earlier stages, through its own butterfly and all later stages as
// split_radix runs them; for n > 2048 and B >= 256.
void block_stages(double* x, long i0, int B, int ind, const double* q);

}  // namespace kernels::MULTISCALE_LEVEL::hartley_parts
