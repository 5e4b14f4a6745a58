#include "packets/merge_block.h"

#include <algorithm>

#include "kernels/direct_merge.h"
#include "kernels/levels.h"
#include "kernels/vec4.h"

namespace packets {
namespace {

using kernels::load4;
using kernels::splat4;
using kernels::store4;
using kernels::vec4;
using kernels::wrapped_taps;

}  // namespace

// The merge of this object's level (kernels/levels.h).
namespace MULTISCALE_LEVEL {

void merge_block(const double* a, const double* d, const double* own, int b, const double* hpf,
                 const double* lpf, int m, int first, int last, double* rows)
{
    const int n = b / 2;
    // U[2i + e] takes lpf[e + 2k] a[i - k], V[2i + 1 - e] takes hpf[e + 2k] d[i + k].
    const int reach = std::max((m + 1) / 2 - 1, 0);
    const auto scalar = [&](int i) {
        rows[2 * i] = (own[2 * i] + wrapped_taps<-1>(a, n, lpf, m, 0, i)) +
                      wrapped_taps<+1>(d, n, hpf, m, 1, i);
        rows[2 * i + 1] = (own[2 * i + 1] + wrapped_taps<-1>(a, n, lpf, m, 1, i)) +
                          wrapped_taps<+1>(d, n, hpf, m, 0, i);
    };
    const int begin = std::clamp(reach, first, last);
    const int end = std::clamp(n - reach, begin, last);  // inputs i - reach .. i + reach inside
    int i = first;
    for (; i < begin; ++i) scalar(i);
    // Eight inputs give sixteen outputs: two vectors of each of the four sums.
    for (; i + 8 <= end; i += 8) {
        vec4 ue[2] = {}, uo[2] = {}, ve[2] = {}, vo[2] = {};
        for (int j = 0, k = 0; j < m; j += 2, ++k) {
            const vec4 tap = splat4(lpf[j]);
            ue[0] += tap * load4(a + i - k);
            ue[1] += tap * load4(a + i - k + 4);
        }
        for (int j = 1, k = 0; j < m; j += 2, ++k) {
            const vec4 tap = splat4(lpf[j]);
            uo[0] += tap * load4(a + i - k);
            uo[1] += tap * load4(a + i - k + 4);
        }
        for (int j = 1, k = 0; j < m; j += 2, ++k) {
            const vec4 tap = splat4(hpf[j]);
            ve[0] += tap * load4(d + i + k);
            ve[1] += tap * load4(d + i + k + 4);
        }
        for (int j = 0, k = 0; j < m; j += 2, ++k) {
            const vec4 tap = splat4(hpf[j]);
            vo[0] += tap * load4(d + i + k);
            vo[1] += tap * load4(d + i + k + 4);
        }
        for (int w = 0; w < 2; ++w) {
            const double* o = own + 2 * i + 8 * w;
            const vec4 p = load4(o), q = load4(o + 4);
            const vec4 even = (__builtin_shufflevector(p, q, 0, 2, 4, 6) + ue[w]) + ve[w];
            const vec4 odd = (__builtin_shufflevector(p, q, 1, 3, 5, 7) + uo[w]) + vo[w];
            store4(rows + 2 * i + 8 * w, __builtin_shufflevector(even, odd, 0, 4, 1, 5));
            store4(rows + 2 * i + 8 * w + 4, __builtin_shufflevector(even, odd, 2, 6, 3, 7));
        }
    }
    for (; i < last; ++i) scalar(i);
}
}  // namespace MULTISCALE_LEVEL

#if MULTISCALE_ENTRIES
MULTISCALE_LEVEL_DECLARE(merge_block)

void merge_block(const double* a, const double* d, const double* own, int b, const double* hpf,
                 const double* lpf, int m, int first, int last, double* rows)
{
    MULTISCALE_AT_LEVEL(merge_block)(a, d, own, b, hpf, lpf, m, first, last, rows);
}
#endif

}  // namespace packets
