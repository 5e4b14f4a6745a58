#include <algorithm>

#include "kernels/arrays.h"
#include "kernels/filters.h"
#include "orthogonal/passes.h"

namespace orthogonal {
namespace {

// Outputs computed side by side, each with its own accumulator.
constexpr int kBlock = 16;

// Fills `pad` values on either side of v[0 .. count-1] periodically: v[k] = v[k mod count].
void periodic(double* v, int count, int pad)
{
    for (int k = 1; k <= pad; ++k) v[-k] = v[count - 1 - (k - 1) % count];
    for (int k = 0; k < pad; ++k) v[count + k] = v[k % count];
}

// Pad that lets every tap of an m-tap stage read a half-length line directly.
int tap_pad(int m) { return m / 2 + 1; }

}  // namespace

int column_scratch(int nn, int m) { return nn + 4 * tap_pad(m); }

// The even samples x[2k] and the odd samples x[2k+1] go to two periodically padded lines E and
// O, so that neighbouring outputs read neighbouring values: downlo's tap j meets E[i + j/2]
// (j even) or O[i + (j-1)/2] (j odd); downhi's tap j meets O[i - j/2] (j even) or
// E[i - (j-1)/2] (j odd). The pads take the place of the wrap-around.
void split_column(double* column, int nn, const double* h, const double* g, int m,
                  double* scratch)
{
    const int half = nn / 2;
    const int pad = tap_pad(m);
    double* even = scratch + pad;
    double* odd = even + half + 2 * pad;
    for (int k = 0; k < half; ++k) {
        even[k] = column[2 * k];
        odd[k] = column[2 * k + 1];
    }
    periodic(even, half, pad);
    periodic(odd, half, pad);
    const double* forward[2] = {even, odd};
    const double* backward[2] = {odd, even};

    for (int part = 0; part < 2; ++part) {
        const double* f = part == 0 ? h : g;
        const double* const* line = part == 0 ? forward : backward;
        const int step = part == 0 ? 1 : -1;
        double* out = column + part * half;
        int i = 0;
        for (; i + kBlock <= half; i += kBlock) {
            double acc[kBlock] = {};
            for (int j = 0; j < m; ++j) {
                const double* s = line[j & 1] + i + step * (j >> 1);
                for (int b = 0; b < kBlock; ++b) acc[b] += f[j] * s[b];
            }
            for (int b = 0; b < kBlock; ++b) out[i + b] = acc[b];
        }
        for (; i < half; ++i) {
            double acc = 0.0;
            for (int j = 0; j < m; ++j) acc += f[j] * line[j & 1][i + step * (j >> 1)];
            out[i] = acc;
        }
    }
}

// The coarse and detail halves go to periodically padded lines; the even and odd outputs of
// each pair are summed and stored interleaved.
void merge_column(double* column, int nn, const double* h, const double* g, int m,
                  double* scratch)
{
    const int pad = tap_pad(m);
    double* coarse = scratch + pad;
    double* detail = coarse + nn + 2 * pad;
    kernels::copydouble(column, coarse, nn);
    kernels::copydouble(column + nn, detail, nn);
    periodic(coarse, nn, pad);
    periodic(detail, nn, pad);
    const int even_taps = (m + 1) / 2;
    const int odd_taps = m / 2;
    int i = 0;
    for (; i + kBlock <= nn; i += kBlock) {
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
            column[2 * (i + b)] = lo_even[b] + hi_even[b];
            column[2 * (i + b) + 1] = lo_odd[b] + hi_odd[b];
        }
    }
    for (; i < nn; ++i) {
        double lo_even = 0.0, lo_odd = 0.0, hi_even = 0.0, hi_odd = 0.0;
        for (int k = 0; k < even_taps; ++k) lo_even += h[2 * k] * coarse[i - k];
        for (int k = 0; k < odd_taps; ++k) lo_odd += h[2 * k + 1] * coarse[i - k];
        for (int k = 0; k < even_taps; ++k) hi_odd += g[2 * k] * detail[i + k];
        for (int k = 0; k < odd_taps; ++k) hi_even += g[2 * k + 1] * detail[i + k];
        column[2 * i] = lo_even + hi_even;
        column[2 * i + 1] = lo_odd + hi_odd;
    }
}

}  // namespace orthogonal
