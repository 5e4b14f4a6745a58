// Slow twins of the cosine packet drivers, written straight from their definitions: every block
// is copied and folded through an edge buffer, transformed, and in the synthesis unfolded into
// spills that are added into a zeroed accumulator level by level. The drivers must match them
// bit for bit. Scratch as the drivers had it: analysis 13n doubles (work 8n, bm, bp, edge,
// block), synthesis 14n (bm, bp, y, left, right, acc, work 8n).
#pragma once

#include <cstddef>

#include "kernels/arrays.h"
#include "kernels/dct4.h"

namespace slow {

// Both drivers walk from level D down to 0 over a table of D + 1 columns of n doubles, column d
// holding 2^d blocks of n / 2^d coefficients. One bell, sized by the finest block, serves the
// coarser levels too. The analysis folds each block with its neighbours before a type 4 cosine
// transform; the synthesis transforms, unfolds and sums the levels. The edge helpers make up for
// the neighbour missing at either end of the signal.
constexpr int start_side = 1;
constexpr int end_side = 2;

// Builds the neighbour samples that make fold return the signal's own edge, up to rounding. With
// bp = 0.8, bm = 0.6 and a first sample 3, edge gets 0.2 * 3 / 0.6 = 1, and fold gives 0.8 * 3 +
// 0.6 * 1 = 3.
inline void edgefold(int side, const double* src, double* edge, int L, int h, const double* bp,
                     const double* bm)
{
    for (int k = 0; k < h; ++k) {
        if (bm[k] == 0.0) {
            edge[side == start_side ? L - 1 - k : k] = 0.0;
        } else if (side == start_side) {
            edge[L - 1 - k] = ((1 - bp[k]) * src[k]) / bm[k];
        } else {
            edge[k] = ((-src[L - 1 - k]) * (1 - bp[k])) / bm[k];
        }
    }
}

inline void fold(const double* cur, const double* left, const double* right, const double* bp,
                 const double* bm, int h, int L, double* dst)
{
    for (int k = 0; k < L; ++k) dst[k] = cur[k];
    for (int k = 0; k < h; ++k) {
        const int j = L - 1 - k;
        dst[k] = bp[k] * dst[k] + bm[k] * left[j];
        dst[j] = bp[k] * dst[j] - bm[k] * right[k];
    }
}

inline void cospacket_decompose(const double* x, double* table, double* scratch, int D, int n)
{
    if (D < 0) return;
    double* work = scratch;
    double* bm = scratch + 8 * static_cast<std::ptrdiff_t>(n);
    double* bp = bm + n;
    double* edge = bp + n;
    double* block = edge + n;
    const int m = n / (1 << D);
    // With n = 16 and D = 2, m = 4 and h = 2, and h stays 2 for the block of 16 at level 0. So h
    // is at most L / 2 and the two folded ends of a block don't overlap.
    const int h = m / 2;
    if (m >= 2) kernels::makebell(h, bp, bm);
    for (int d = D; d >= 0; --d) {
        const int nb = 1 << d;
        const int L = n / nb;
        if (L == 0) continue;
        double* column = table + static_cast<std::ptrdiff_t>(d) * n;
        for (int b = 0; b < nb; ++b) {
            const double* cur = x + static_cast<std::ptrdiff_t>(b) * L;
            // Finest blocks of one sample leave no room for a bell, so no level is folded, not
            // even the long ones.
            if (m < 2) {
                kernels::cosine_type4(cur, column + (cur - x), work, L);
                continue;
            }
            const double* left = cur - L;
            const double* right = cur + L;
            if (b == 0) {
                edgefold(start_side, x, edge, L, h, bp, bm);
                left = edge;
            }
            // At level 0 both ends share the edge buffer: the start fills its last h entries, the
            // end its first h.
            if (b == nb - 1) {
                edgefold(end_side, cur, edge, L, h, bp, bm);
                right = edge;
            }
            fold(cur, left, right, bp, bm, h, L, block);
            kernels::cosine_type4(block, column + (cur - x), work, L);
        }
    }
}

// Only h entries of each spill are written; the rest are stale, so edgeadd must use the same h.
inline void unfold(const double* y, double* w, double* left, double* right, int L, int h,
                   const double* bp, const double* bm)
{
    for (int k = 0; k < L; ++k) w[k] = y[k];
    for (int i = 0; i < h; ++i) {
        const int j = L - 1 - i;
        left[j] = y[i] * bm[i];
        right[i] = (-bm[i]) * y[j];
        w[i] = bp[i] * y[i];
        w[j] = bp[i] * y[j];
    }
}

inline void edgeunfold(int side, double* v, int L, int h, const double* bp)
{
    for (int i = 0; i < h; ++i) {
        double& e = v[side == start_side ? i : L - 1 - i];
        // Algebraically e / bp[i], undoing unfold's factor, but the simpler form could round
        // differently.
        e = ((1 - bp[i]) * e) / bp[i] + e;
    }
}

inline void edgeadd(int side, const double* src, double* dst, int L, int h)
{
    for (int i = 0; i < h; ++i) {
        const int k = side == start_side ? L - 1 - i : i;
        dst[k] = dst[k] + src[k];
    }
}

inline void cpsynthesis(const double* table, int n, int D, double* out, double* scratch)
{
    double* bm = scratch;
    double* bp = bm + n;
    double* y = bp + n;
    double* left = y + n;
    double* right = left + n;
    double* acc = right + n;
    double* work = acc + n;
    for (int k = 0; k < n; ++k) out[k] = 0.0;
    if (D < 0) return;
    const int m = n / (1 << D);
    const int h = m / 2;
    if (m >= 2) kernels::makebell(h, bp, bm);
    for (int d = D; d >= 0; --d) {
        for (int k = 0; k < n; ++k) acc[k] = 0.0;
        const int nb = 1 << d;
        const int L = n / nb;
        if (L == 0) continue;
        const double* column = table + static_cast<std::ptrdiff_t>(d) * n;
        for (int b = 0; b < nb; ++b) {
            const int P = b * L;
            kernels::cosine_type4(column + P, y, work, L);
            double* w = work;
            if (m >= 2) {
                unfold(y, w, left, right, L, h, bp, bm);
            } else {
                kernels::copydouble(y, w, L);
            }
            // Added, not copied: the block's first h entries may already hold the previous block's
            // right spill.
            kernels::copyadd(w, acc + P, L);
            if (m < 2) continue;
            if (b == 0) {
                edgeunfold(start_side, acc, L, h, bp);
            } else {
                edgeadd(start_side, left, acc + P - L, L, h);
            }
            if (b < nb - 1) {
                edgeadd(end_side, right, acc + P + L, L, h);
            } else {
                edgeunfold(end_side, acc + P, L, h, bp);
            }
        }
        // Each level is summed apart first, since adding blocks straight into out would change the
        // rounding.
        kernels::copyadd(acc, out, n);
    }
}

}  // namespace slow
