#include "packets/merge_block.h"

#include <algorithm>

#include "kernels/direct_merge.h"
#include "kernels/levels.h"
#include "kernels/wide.h"

namespace packets {
namespace {

using kernels::even_lanes;
using kernels::kWide;
using kernels::load_wide;
using kernels::odd_lanes;
using kernels::splat_wide;
using kernels::store_wide;
using kernels::wide;
using kernels::wrapped_taps;
using kernels::zip_high;
using kernels::zip_low;

// Inputs of each half per step: kRows vectors of each of the four sums, whose chains of additions
// run side by side.
constexpr int kRows = 4;
constexpr int kStep = kRows * kWide;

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
    // R vectors of inputs give twice as many outputs, kRows vectors at a time, then one. The sums
    // over the even taps of both filters go side by side, then those over the odd taps.
    const auto step = [&]<int R>(int i) {
        wide ue[R] = {}, uo[R] = {}, ve[R] = {}, vo[R] = {};
        for (int j = 0, k = 0; j < m; j += 2, ++k) {
            const wide low = splat_wide(lpf[j]), high = splat_wide(hpf[j]);
            for (int r = 0; r < R; ++r) {
                ue[r] += low * load_wide(a + i - k + kWide * r);
                vo[r] += high * load_wide(d + i + k + kWide * r);
            }
        }
        for (int j = 1, k = 0; j < m; j += 2, ++k) {
            const wide low = splat_wide(lpf[j]), high = splat_wide(hpf[j]);
            for (int r = 0; r < R; ++r) {
                uo[r] += low * load_wide(a + i - k + kWide * r);
                ve[r] += high * load_wide(d + i + k + kWide * r);
            }
        }
        for (int r = 0; r < R; ++r) {
            const double* o = own + 2 * i + 2 * kWide * r;
            const wide p = load_wide(o), q = load_wide(o + kWide);
            const wide even = (even_lanes(p, q) + ue[r]) + ve[r];
            const wide odd = (odd_lanes(p, q) + uo[r]) + vo[r];
            store_wide(rows + 2 * i + 2 * kWide * r, zip_low(even, odd));
            store_wide(rows + 2 * i + 2 * kWide * r + kWide, zip_high(even, odd));
        }
    };
    for (; i + kStep <= end; i += kStep) step.template operator()<kRows>(i);
    for (; i + kWide <= end; i += kWide) step.template operator()<1>(i);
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
