#include "stationary/merge_direct.h"

#include <algorithm>

#include "kernels/direct_merge.h"
#include "kernels/levels.h"
#include "kernels/vec4.h"

namespace stationary {
namespace {

using kernels::load4;
using kernels::splat4;
using kernels::store4;
using kernels::vec4;
using kernels::wrapped_taps;

}  // namespace

// The merge of this object's level (kernels/levels.h).
namespace MULTISCALE_LEVEL {

void merge_direct(const double* c0, const double* c1, const double* d0, const double* d1, int n,
                  const double* hpf, const double* lpf, int m, int first, int last, double* rows)
{
    const int reach = std::max((m + 1) / 2 - 1, 0);
    const auto scalar = [&](int i) {
        rows[2 * i] =
            0.5 *
            (((wrapped_taps<-1>(c0, n, lpf, m, 0, i) + wrapped_taps<-1>(c1, n, lpf, m, 1, i)) +
              wrapped_taps<+1>(d0, n, hpf, m, 1, i)) +
             wrapped_taps<+1>(d1, n, hpf, m, 0, i));
        rows[2 * i + 1] =
            0.5 *
            (((wrapped_taps<-1>(c0, n, lpf, m, 1, i) + wrapped_taps<-1>(c1, n, lpf, m, 0, i + 1)) +
              wrapped_taps<+1>(d0, n, hpf, m, 0, i)) +
             wrapped_taps<+1>(d1, n, hpf, m, 1, i + 1));
    };
    const int begin = std::clamp(reach, first, last);
    // Inputs i - reach .. i + 1 + reach stay inside.
    const int end = std::clamp(n - reach - 1, begin, last);
    int i = first;
    for (; i < begin; ++i) scalar(i);
    // Four inputs of each half give eight outputs.
    for (; i + 4 <= end; i += 4) {
        vec4 a = {}, b = {}, c = {}, d = {};  // the even outputs' four sums
        vec4 e = {}, f = {}, g = {}, h = {};  // the odd outputs' four sums
        for (int j = 0, k = 0; j < m; j += 2, ++k) {
            const vec4 tap = splat4(lpf[j]);
            a += tap * load4(c0 + i - k);
            f += tap * load4(c1 + i + 1 - k);
        }
        for (int j = 1, k = 0; j < m; j += 2, ++k) {
            const vec4 tap = splat4(lpf[j]);
            b += tap * load4(c1 + i - k);
            e += tap * load4(c0 + i - k);
        }
        for (int j = 1, k = 0; j < m; j += 2, ++k) {
            const vec4 tap = splat4(hpf[j]);
            c += tap * load4(d0 + i + k);
            h += tap * load4(d1 + i + 1 + k);
        }
        for (int j = 0, k = 0; j < m; j += 2, ++k) {
            const vec4 tap = splat4(hpf[j]);
            d += tap * load4(d1 + i + k);
            g += tap * load4(d0 + i + k);
        }
        const vec4 even = splat4(0.5) * (((a + b) + c) + d);
        const vec4 odd = splat4(0.5) * (((e + f) + g) + h);
        store4(rows + 2 * i, __builtin_shufflevector(even, odd, 0, 4, 1, 5));
        store4(rows + 2 * i + 4, __builtin_shufflevector(even, odd, 2, 6, 3, 7));
    }
    for (; i < last; ++i) scalar(i);
}
}  // namespace MULTISCALE_LEVEL

#if MULTISCALE_ENTRIES
MULTISCALE_LEVEL_DECLARE(merge_direct)

void merge_direct(const double* c0, const double* c1, const double* d0, const double* d1, int n,
                  const double* hpf, const double* lpf, int m, int first, int last, double* rows)
{
    MULTISCALE_AT_LEVEL(merge_direct)(c0, c1, d0, d1, n, hpf, lpf, m, first, last, rows);
}
#endif

}  // namespace stationary
