#include "kernels/direct_split.h"

#include <algorithm>

#include "kernels/levels.h"
#include "kernels/wide.h"

namespace kernels {
namespace {

// Outputs of each child per step: kRows vectors of each, all their chains of additions side by
// side.
constexpr int kRows = 4;
constexpr int kStep = kRows * kWide;

template <int shift>
void split(const double* x, int b, const double* hpf, const double* lpf, int m, int first, int last,
           double* lo, double* hi)
{
    const int half = b / 2;
    const auto scalar = [&](int i) {
        double s = 0.0;
        for (int j = 0, k = (2 * i - shift + b) % b; j < m; ++j) {
            s += lpf[j] * x[k];
            if (++k == b) k = 0;
        }
        lo[i] = s;
        double t = 0.0;
        for (int j = 0, k = 2 * i + 1 - shift; j < m; ++j) {
            t += hpf[j] * x[k];
            if (--k < 0) k += b;
        }
        hi[i] = t;
    };
    // Taps 2k and 2k + 1 meet pair i + k in lo and pair i - k in hi, k <= reach; the shift moves
    // every read one sample back.
    const int reach = m > 0 ? (m - 1) / 2 : 0;
    const int begin = std::clamp(reach + shift, first, last);
    const int end = std::clamp(half - reach, begin, last);  // every read inside the block
    int i = first;
    for (; i < begin; ++i) scalar(i);
    // R vectors of outputs of each child: the pairs from 2(i + k) on, split by parity into
    // vectors; kRows at a time, then one.
    const auto step = [&]<int R>(int i) {
        wide l[R] = {}, h[R] = {};
        for (int k = 0; 2 * k < m; ++k) {
            const bool odd = 2 * k + 1 < m;
            const wide l0 = splat_wide(lpf[2 * k]), l1 = splat_wide(odd ? lpf[2 * k + 1] : 0.0);
            const wide h0 = splat_wide(hpf[2 * k]), h1 = splat_wide(odd ? hpf[2 * k + 1] : 0.0);
            for (int w = 0; w < R; ++w) {
                const double* p = x + (2 * (i + k) + 2 * kWide * w - shift);
                const wide u = load_wide(p), v = load_wide(p + kWide);
                l[w] += l0 * even_lanes(u, v);
                if (odd) l[w] += l1 * odd_lanes(u, v);
                const double* q = x + (2 * (i - k) + 2 * kWide * w - shift);
                const wide r = load_wide(q), t = load_wide(q + kWide);
                h[w] += h0 * odd_lanes(r, t);
                if (odd) h[w] += h1 * even_lanes(r, t);
            }
        }
        for (int w = 0; w < R; ++w) {
            store_wide(lo + i + kWide * w, l[w]);
            store_wide(hi + i + kWide * w, h[w]);
        }
    };
    for (; i + kStep <= end; i += kStep) step.template operator()<kRows>(i);
    for (; i + kWide <= end; i += kWide) step.template operator()<1>(i);
    for (; i < last; ++i) scalar(i);
}

}  // namespace

// The splits of this object's level (kernels/levels.h).
namespace MULTISCALE_LEVEL {

void split_block_in_place(const double* x, int b, const double* hpf, const double* lpf, int m,
                          int first, int last, double* lo, double* hi)
{
    split<0>(x, b, hpf, lpf, m, first, last, lo, hi);
}

void split_block_shifted(const double* x, int b, const double* hpf, const double* lpf, int m,
                         int first, int last, double* lo, double* hi)
{
    split<1>(x, b, hpf, lpf, m, first, last, lo, hi);
}

}  // namespace MULTISCALE_LEVEL

#if MULTISCALE_ENTRIES
MULTISCALE_LEVEL_DECLARE(split_block_in_place)
MULTISCALE_LEVEL_DECLARE(split_block_shifted)

void split_block_in_place(const double* x, int b, const double* hpf, const double* lpf, int m,
                          int first, int last, double* lo, double* hi)
{
    MULTISCALE_AT_LEVEL(split_block_in_place)(x, b, hpf, lpf, m, first, last, lo, hi);
}

void split_block_shifted(const double* x, int b, const double* hpf, const double* lpf, int m,
                         int first, int last, double* lo, double* hi)
{
    MULTISCALE_AT_LEVEL(split_block_shifted)(x, b, hpf, lpf, m, first, last, lo, hi);
}
#endif

}  // namespace kernels
