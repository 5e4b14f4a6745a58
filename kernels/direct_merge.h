// What the table syntheses that merge large blocks in one pass share (packets/wpsynthesis.cpp,
// stationary/tiwtsynthesis.cpp): when a block is merged that way, and the periodic tap sum of
// the outputs its vector loop does not cover.
#pragma once

namespace kernels {

// Whether blocks of b values are merged directly from their halves: more than 16 values per tap,
// so the vector loop covers most outputs. Smaller ones, deep in a table, go eight subtrees side
// by side in lanes. Written with b / 16 so that no tap count m >= 0 wraps.
constexpr bool merges_directly(int b, int m) { return m < b / 16; }

// Internal linkage: objects of different instruction-set levels (kernels/levels.h) each keep
// their own copy.
namespace {

// sum_k f[first + 2k] x[(start + dir k) mod n] over the taps first, first + 2, ... below m,
// summed from 0.0 in increasing tap order.
template <int dir>
double wrapped_taps(const double* x, int n, const double* f, int m, int first, int start)
{
    double s = 0.0;
    int t = start % n;
    if (t < 0) t += n;
    for (int j = first; j < m; j += 2) {
        s += f[j] * x[t];
        if (dir > 0) {
            if (++t == n) t = 0;
        } else {
            if (--t < 0) t = n - 1;
        }
    }
    return s;
}

}  // namespace
}  // namespace kernels
