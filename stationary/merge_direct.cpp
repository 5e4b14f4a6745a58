#include "stationary/merge_direct.h"

#include <algorithm>

#include "kernels/direct_merge.h"
#include "kernels/levels.h"
#include "kernels/wide.h"

namespace stationary {
namespace {

using kernels::kWide;
using kernels::load_wide;
using kernels::splat_wide;
using kernels::store_wide;
using kernels::wide;
using kernels::wrapped_taps;
using kernels::zip_high;
using kernels::zip_low;

// Inputs of each half per step: kRows vectors of each of the eight sums, whose chains of
// additions run side by side.
constexpr int kRows = 2;
constexpr int kStep = kRows * kWide;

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
    // R vectors of inputs of each half give twice as many outputs, kRows vectors at a time, then
    // one. The sums over the even taps of both filters go side by side, then those over the odd
    // taps.
    const auto step = [&]<int R>(int i) {
        wide a[R] = {}, b[R] = {}, c[R] = {}, d[R] = {};  // the even outputs'
        wide e[R] = {}, f[R] = {}, g[R] = {}, h[R] = {};  // the odd outputs'
        for (int j = 0, k = 0; j < m; j += 2, ++k) {
            const wide low = splat_wide(lpf[j]), high = splat_wide(hpf[j]);
            for (int r = 0; r < R; ++r) {
                const int at = i + kWide * r;
                a[r] += low * load_wide(c0 + at - k);
                f[r] += low * load_wide(c1 + at + 1 - k);
                d[r] += high * load_wide(d1 + at + k);
                g[r] += high * load_wide(d0 + at + k);
            }
        }
        for (int j = 1, k = 0; j < m; j += 2, ++k) {
            const wide low = splat_wide(lpf[j]), high = splat_wide(hpf[j]);
            for (int r = 0; r < R; ++r) {
                const int at = i + kWide * r;
                b[r] += low * load_wide(c1 + at - k);
                e[r] += low * load_wide(c0 + at - k);
                c[r] += high * load_wide(d0 + at + k);
                h[r] += high * load_wide(d1 + at + 1 + k);
            }
        }
        const wide half = splat_wide(0.5);
        for (int r = 0; r < R; ++r) {
            const wide even = half * (((a[r] + b[r]) + c[r]) + d[r]);
            const wide odd = half * (((e[r] + f[r]) + g[r]) + h[r]);
            store_wide(rows + 2 * (i + kWide * r), zip_low(even, odd));
            store_wide(rows + 2 * (i + kWide * r) + kWide, zip_high(even, odd));
        }
    };
    for (; i + kStep <= end; i += kStep) step.template operator()<kRows>(i);
    for (; i + kWide <= end; i += kWide) step.template operator()<1>(i);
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
