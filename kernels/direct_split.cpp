#include "kernels/direct_split.h"

#include <algorithm>

#include "kernels/levels.h"
#include "kernels/vec4.h"

namespace kernels {
namespace {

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
    // Eight outputs of each child: the pairs from 2(i + k) on, split by parity into vectors.
    for (; i + 8 <= end; i += 8) {
        vec4 l[2] = {}, h[2] = {};
        for (int k = 0; 2 * k < m; ++k) {
            const vec4 c0 = splat4(lpf[2 * k]);
            const vec4 c1 = splat4(2 * k + 1 < m ? lpf[2 * k + 1] : 0.0);
            for (int w = 0; w < 2; ++w) {
                const double* p = x + (2 * (i + k) + 8 * w - shift);
                const vec4 u = load4(p), v = load4(p + 4);
                l[w] += c0 * __builtin_shufflevector(u, v, 0, 2, 4, 6);
                if (2 * k + 1 < m) l[w] += c1 * __builtin_shufflevector(u, v, 1, 3, 5, 7);
            }
        }
        for (int k = 0; 2 * k < m; ++k) {
            const vec4 c0 = splat4(hpf[2 * k]);
            const vec4 c1 = splat4(2 * k + 1 < m ? hpf[2 * k + 1] : 0.0);
            for (int w = 0; w < 2; ++w) {
                const double* p = x + (2 * (i - k) + 8 * w - shift);
                const vec4 u = load4(p), v = load4(p + 4);
                h[w] += c0 * __builtin_shufflevector(u, v, 1, 3, 5, 7);
                if (2 * k + 1 < m) h[w] += c1 * __builtin_shufflevector(u, v, 0, 2, 4, 6);
            }
        }
        for (int w = 0; w < 2; ++w) {
            store4(lo + i + 4 * w, l[w]);
            store4(hi + i + 4 * w, h[w]);
        }
    }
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
