#include <algorithm>

#include "orthogonal/passes.h"

namespace orthogonal {
namespace {

// Outputs computed side by side in the wrap-free loops, each with its own accumulator.
constexpr int kBlock = 8;

}  // namespace

// x[2k] and x[2k+1] are read from the even and odd halves of scratch, so that neighbouring
// outputs read neighbouring values: downlo's tap j meets E[i + j/2] (j even) or O[i + (j-1)/2]
// (j odd), downhi's tap j meets O[i - j/2] (j even) or E[i - (j-1)/2] (j odd). The terms are
// those of downlo and downhi, in the same order.
void split_column(double* column, int nn, const double* h, const double* g, int m,
                  double* scratch)
{
    const int half = nn / 2;
    double* even = scratch;
    double* odd = scratch + half;
    for (int k = 0; k < half; ++k) {
        even[k] = column[2 * k];
        odd[k] = column[2 * k + 1];
    }
    const double* parity[2] = {even, odd};

    // Low-pass: outputs 0 .. last reach no further than x[nn-1].
    const int last = std::min(half - 1 - (m - 1) / 2, half - 1);
    int i = 0;
    for (; i + kBlock <= last + 1; i += kBlock) {
        double acc[kBlock] = {};
        for (int j = 0; j < m; ++j) {
            const double* s = parity[j & 1] + i + (j >> 1);
            for (int b = 0; b < kBlock; ++b) acc[b] += h[j] * s[b];
        }
        for (int b = 0; b < kBlock; ++b) column[i + b] = acc[b];
    }
    for (; i <= last; ++i) {
        double acc = 0.0;
        for (int j = 0; j < m; ++j) acc += h[j] * parity[j & 1][i + (j >> 1)];
        column[i] = acc;
    }
    for (i = std::max(last + 1, 0); i < half; ++i) {
        double acc = 0.0;
        int t[2] = {i, i};  // the even and odd indices, each wrapping within half
        for (int j = 0; j < m; ++j) {
            int& k = t[j & 1];
            acc += h[j] * parity[j & 1][k];
            if (++k == half) k = 0;
        }
        column[i] = acc;
    }

    // High-pass: outputs first .. half-1 reach back no further than x[0].
    const int first = std::min((m - 1) / 2 > 0 ? (m - 1) / 2 : 0, half);
    const double* reversed[2] = {odd, even};
    i = first;
    for (; i + kBlock <= half; i += kBlock) {
        double acc[kBlock] = {};
        for (int j = 0; j < m; ++j) {
            const double* s = reversed[j & 1] + i - (j >> 1);
            for (int b = 0; b < kBlock; ++b) acc[b] += g[j] * s[b];
        }
        for (int b = 0; b < kBlock; ++b) column[half + i + b] = acc[b];
    }
    for (; i < half; ++i) {
        double acc = 0.0;
        for (int j = 0; j < m; ++j) acc += g[j] * reversed[j & 1][i - (j >> 1)];
        column[half + i] = acc;
    }
    for (i = 0; i < first; ++i) {
        double acc = 0.0;
        int t[2] = {i, i};
        for (int j = 0; j < m; ++j) {
            int& k = t[j & 1];
            acc += g[j] * reversed[j & 1][k];
            if (--k < 0) k = half - 1;
        }
        column[half + i] = acc;
    }
}

// Even and odd outputs are summed into the two halves of scratch, then interleaved back.
void merge_column(double* column, int nn, const double* h, const double* g, int m,
                  double* scratch)
{
    const double* coarse = column;
    const double* detail = column + nn;
    double* even = scratch;
    double* odd = scratch + nn;
    const int even_taps = (m + 1) / 2;
    const int odd_taps = m / 2;
    const int begin = std::min(std::max(even_taps - 1, 0), nn);
    const int end = std::max(nn - even_taps + 1, begin);
    int i = begin;
    for (; i + kBlock <= end; i += kBlock) {
        double lo_even[kBlock] = {}, lo_odd[kBlock] = {}, hi_even[kBlock] = {}, hi_odd[kBlock] = {};
        for (int k = 0; k < even_taps; ++k)
            for (int b = 0; b < kBlock; ++b) lo_even[b] += h[2 * k] * coarse[i + b - k];
        for (int k = 0; k < odd_taps; ++k)
            for (int b = 0; b < kBlock; ++b) lo_odd[b] += h[2 * k + 1] * coarse[i + b - k];
        for (int k = 0; k < even_taps; ++k)
            for (int b = 0; b < kBlock; ++b) hi_odd[b] += g[2 * k] * detail[i + b + k];
        for (int k = 0; k < odd_taps; ++k)
            for (int b = 0; b < kBlock; ++b) hi_even[b] += g[2 * k + 1] * detail[i + b + k];
        for (int b = 0; b < kBlock; ++b) {
            even[i + b] = lo_even[b] + hi_even[b];
            odd[i + b] = lo_odd[b] + hi_odd[b];
        }
    }
    // The rest, and the pairs whose taps wrap, one at a time.
    const auto pair = [&](int i) {
        double lo_even = 0.0, lo_odd = 0.0, hi_even = 0.0, hi_odd = 0.0;
        for (int k = 0, t = i; k < even_taps; ++k) {
            lo_even += h[2 * k] * coarse[t];
            if (--t < 0) t += nn;
        }
        for (int k = 0, t = i; k < odd_taps; ++k) {
            lo_odd += h[2 * k + 1] * coarse[t];
            if (--t < 0) t += nn;
        }
        for (int k = 0, t = i; k < even_taps; ++k) {
            hi_odd += g[2 * k] * detail[t];
            if (++t == nn) t = 0;
        }
        for (int k = 0, t = i; k < odd_taps; ++k) {
            hi_even += g[2 * k + 1] * detail[t];
            if (++t == nn) t = 0;
        }
        even[i] = lo_even + hi_even;
        odd[i] = lo_odd + hi_odd;
    };
    for (; i < nn; ++i) pair(i);
    for (i = 0; i < begin; ++i) pair(i);
    for (int k = 0; k < nn; ++k) {
        column[2 * k] = even[k];
        column[2 * k + 1] = odd[k];
    }
}

}  // namespace orthogonal
