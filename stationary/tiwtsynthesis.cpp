#include <cstddef>
#include <utility>

#include "kernels/arrays.h"
#include "kernels/filters.h"
#include "kernels/lanes.h"
#include "stationary/translation_invariant.h"

namespace stationary {
namespace {

using kernels::kInterleave;

// Block i of b values becomes 0.5 (uplo(c0) + lshift(uplo(c1)) + uphi(d0) + lshift(uphi(d1))),
// added in this order, from its coarse halves c0, c1 in out and its detail halves d0, d1 in the
// table. The coarse halves live in the rows being rebuilt, so they are copied out first; the
// details are read from the table in place.
void merge_block(double* out, const double* detail, int i, int b, const double* hpf,
                 const double* lpf, int m, double* scratch, int n)
{
    const int hb = b / 2;
    double* back = scratch;
    double* up = scratch + n;
    double* coarse0 = scratch + 4 * static_cast<std::ptrdiff_t>(n);
    double* coarse1 = scratch + 5 * static_cast<std::ptrdiff_t>(n);
    double* rows = out + i * b;
    kernels::copydouble(rows, coarse0, hb);
    kernels::copydouble(rows + hb, coarse1, hb);
    kernels::uplo(coarse0, hb, lpf, m, up);
    kernels::copydouble(up, rows, b);
    kernels::uplo(coarse1, hb, lpf, m, up);
    lshift(up, back, b);
    kernels::copyadd(back, rows, b);
    kernels::uphi(detail + i * b, hb, hpf, m, up);
    kernels::copyadd(up, rows, b);
    kernels::uphi(detail + i * b + hb, hb, hpf, m, up);
    lshift(up, back, b);
    kernels::copyadd(back, rows, b);
    half(rows, b);
}

// The same with the block's eight segments side by side, for blocks of at least 16 (m + 1)
// values: 5 b values of scratch. Each half enters the lanes with the reach of the filter on
// either side; the shifted rebuilds are rotated back as they are added.
void merge_segments(double* out, const double* detail, int i, int b, const double* hpf,
                    const double* lpf, int m, double* scratch)
{
    const int hb = b / 2;
    const int count = hb / kInterleave;  // inputs per segment and half
    const int pad = (m + 1) / 2;
    const int length = kInterleave * (count + 2 * pad);
    double* halves[4] = {scratch, scratch + length, scratch + 2 * length, scratch + 3 * length};
    double* sum = scratch + 4 * length;
    double* rows = out + i * b;
    const double* const sources[4] = {rows, rows + hb, detail + i * b, detail + i * b + hb};
    for (int k = 0; k < 4; ++k) kernels::segments_to_lanes(sources[k], hb, pad, halves[k]);
    kernels::uplo_segments(halves[0], pad, count, lpf, m, 0, false, sum);
    kernels::uplo_segments(halves[1], pad, count, lpf, m, 1, true, sum);
    kernels::uphi_segments(halves[2], pad, count, hpf, m, 0, true, sum);
    kernels::uphi_segments(halves[3], pad, count, hpf, m, 1, true, sum);
    for (int k = 0; k < b; ++k) sum[k] = 0.5 * sum[k];
    kernels::from_lanes(sum, b / kInterleave, rows);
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
    int l = D;
    if (D >= 4) {
        // Stages D .. 4 rebuild eight or more blocks, each inside one of the eight blocks of stage
        // 3, and the eight subtrees are merged side by side: lane b holds rows b q .. b q + q - 1
        // of every column. The coarse values stay in lanes between stages; each detail column
        // enters them once.
        const int q = n / kInterleave;
        double* now = scratch;
        double* next = scratch + n;
        double* details = scratch + 2 * static_cast<std::ptrdiff_t>(n);
        kernels::to_lanes(table, q, now);
        for (int b = n >> (D - 1); l >= 4; --l, b *= 2) {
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
        kernels::from_lanes(now, q, out);
    } else {
        kernels::copydouble(table, out, n);
    }
    // Stages 3 .. 1 rebuild fewer than eight blocks, one at a time.
    for (; l >= 1; --l) {
        const double* detail = table + static_cast<std::ptrdiff_t>(l) * n;
        const int blocks = 1 << (l - 1), b = n >> (l - 1);
        for (int i = 0; i < blocks; ++i) {
            if (kernels::merges_in_segments(b, m))
                merge_segments(out, detail, i, b, hpf, lpf, m, scratch);
            else
                merge_block(out, detail, i, b, hpf, lpf, m, scratch, n);
        }
    }
}

}  // namespace stationary
