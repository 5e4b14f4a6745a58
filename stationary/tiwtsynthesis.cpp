#include <algorithm>
#include <cstddef>
#include <utility>

#include "kernels/arrays.h"
#include "kernels/direct_merge.h"
#include "kernels/lanes.h"
#include "kernels/vec4.h"
#include "stationary/translation_invariant.h"

namespace stationary {
namespace {

using kernels::kInterleave;
using kernels::load4;
using kernels::splat4;
using kernels::store4;
using kernels::vec4;
using kernels::wrapped_taps;

// One block of 2 n values from its halves c0, c1 (coarse) and d0, d1 (detail), n values each:
// rows[t] = 0.5 (((U0[t] + U1[t + 1]) + V0[t]) + V1[t + 1]), indices mod 2 n, with U = uplo of a
// coarse half and V = uphi of a detail half, each summed from 0.0 over its taps in increasing
// order. The shifted rebuilds read one input further on for odd outputs. rows apart from inputs.
void merge_direct(const double* c0, const double* c1, const double* d0, const double* d1, int n,
                  const double* hpf, const double* lpf, int m, double* rows)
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
    const int begin = std::min(reach, n);
    // Inputs i - reach .. i + 1 + reach stay inside.
    const int end = std::max(n - reach - 1, begin);
    int i = 0;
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
    for (; i < n; ++i) scalar(i);
}

}  // namespace

void lshift(const double* src, double* dst, int w)
{
    for (int k = 0; k < w - 1; ++k) dst[k] = src[k + 1];
    dst[w - 1] = src[0];
}

void half(double* x, int w)
{
    for (int k = 0; k < w; ++k) x[k] = 0.5 * x[k];
}

void tiwtsynthesis(double* out, int n, int D, const double* hpf, const double* lpf, int m,
                   const double* table, double* scratch)
{
    // Stages whose blocks are small and number at least eight go through lanes; the stages above
    // them are merged block by block, alternating between spare and out so that stage 1 ends in
    // out.
    int top = D;  // the first stage merged block by block
    while (top >= 4 && !kernels::merges_directly(n >> (top - 1), m)) --top;
    double* spare = scratch + 3 * static_cast<std::ptrdiff_t>(n);
    const auto stage_out = [&](int l) { return l % 2 == 1 ? out : spare; };
    const double* coarse = table;
    if (top < D) {
        // Stages D .. top+1 rebuild eight or more blocks, each inside one of the eight blocks of
        // stage 3, and the eight subtrees are merged side by side: lane b holds rows b q .. b q + q
        // - 1 of every column. The coarse values stay in lanes between stages; each detail column
        // enters them once.
        const int q = n / kInterleave;
        double* now = scratch;
        double* next = scratch + n;
        double* details = scratch + 2 * static_cast<std::ptrdiff_t>(n);
        kernels::to_lanes(table, q, now);
        for (int l = D, b = n >> (D - 1); l > top; --l, b *= 2) {
            const int hb = b / 2;
            kernels::to_lanes(table + static_cast<std::ptrdiff_t>(l) * n, q, details);
            for (int start = 0; start < kInterleave * q; start += kInterleave * b) {
                double* sum = next + start;
                kernels::uplo_lanes(now + start, hb, lpf, m, sum);
                kernels::uplo_add_lanes(now + start + kInterleave * hb, hb, lpf, m, 1, sum);
                kernels::uphi_add_lanes(details + start, hb, hpf, m, 0, sum);
                kernels::uphi_add_lanes(details + start + kInterleave * hb, hb, hpf, m, 1, sum);
                for (int k = 0; k < kInterleave * b; ++k) sum[k] = 0.5 * sum[k];
            }
            std::swap(now, next);
        }
        double* rows = stage_out(top + 1);
        kernels::from_lanes(now, q, rows);
        coarse = rows;
    }
    if (top == 0) {
        std::copy(coarse, coarse + n, out);
        return;
    }
    for (int l = top; l >= 1; --l) {
        const double* detail = table + static_cast<std::ptrdiff_t>(l) * n;
        double* rows = stage_out(l);
        const int blocks = 1 << (l - 1), b = n >> (l - 1), hb = b / 2;
        for (int i = 0; i < blocks; ++i)
            merge_direct(coarse + i * b, coarse + i * b + hb, detail + i * b, detail + i * b + hb,
                         hb, hpf, lpf, m, rows + i * b);
        coarse = rows;
    }
}

}  // namespace stationary
