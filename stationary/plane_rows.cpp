#include "stationary/plane_rows.h"

#include "kernels/filters.h"
#include "kernels/levels.h"
#include "kernels/vec4.h"
#include "stationary/across_rows.h"

namespace stationary {
namespace {

using kernels::splat4;
using kernels::store4;

// The taps of uplo (coarse) or uphi (detail) of the half at columns base .. base + hw - 1, at
// output t of 2hw along the rows:
//   uplo[t] = sum_k lpf[2k + p] half[(t/2 - k) mod hw],    k < (m + 1 - p) / 2,
//   uphi[t] = sum_k hpf[2k + 1 - p] half[(t/2 + k) mod hw], k < (m + p) / 2,   p = t mod 2.
RowTaps merge_taps(bool coarse, const double* hpf, const double* lpf, int m, int base, int hw,
                   int t)
{
    const int p = t % 2;
    if (coarse) return {lpf, p, 2, (m + 1 - p) / 2, base, t / 2, -1, hw};
    return {hpf, 1 - p, 2, (m + p) / 2, base, t / 2, +1, hw};
}

}  // namespace

// The row and column passes of this object's level (kernels/levels.h).
namespace MULTISCALE_LEVEL {

// Column o of the low-pass and the high-pass split of the rows of `from` (blocks of w columns):
// in block j = o / w, shift s and output k (o = j w + s w/2 + k), with columns taken mod w inside
// the block, low[r] = sum_t lpf[t] from(r, j w + 2k + t - s) and
// high[r] = sum_t hpf[t] from(r, j w + 2k + 1 - t - s).
void split_row(const double* from, int n, int w, int o, const double* hpf, const double* lpf, int m,
               double* low, double* high)
{
    const int hw = w / 2, base = o / w * w, s = o % w / hw, k = o % hw;
    const RowTaps lo{lpf, 0, 1, m, base, (2 * k - s + w) % w, +1, w};
    const RowTaps hi{hpf, 0, 1, m, base, 2 * k + 1 - s, -1, w};
    if (n < kRowChunk) {
        for (int r = 0; r < n; ++r) {
            low[r] = row_value(from, n, lo, r);
            high[r] = row_value(from, n, hi, r);
        }
        return;
    }
    for (int r = 0; r < n; r += kRowChunk) {
        const RowChunk a = row_chunk(from, n, lo, r);
        for (int v = 0; v < kRowChunk / 4; ++v) store4(low + r + 4 * v, a.lane[v]);
        const RowChunk b = row_chunk(from, n, hi, r);
        for (int v = 0; v < kRowChunk / 4; ++v) store4(high + r + 4 * v, b.lane[v]);
    }
}

// Column o of the rows of blocks of w columns rebuilt from the halves of `coarse` and `detail`
// (blocks of w columns too): in block j = o / w, output t = o mod w, t1 = (t + 1) mod w,
//   out[r] = 0.5 (((U0[t] + U1[t1]) + V0[t]) + V1[t1]),
// U0, U1 = uplo of the unshifted and shifted coarse halves of row r, V0, V1 = uphi of the detail
// halves: the two rebuilds averaged, the shifted one shifted back.
void merge_row(const double* coarse, const double* detail, int n, int w, int o, const double* hpf,
               const double* lpf, int m, double* out)
{
    const int hw = w / 2, base = o / w * w, t = o % w, t1 = (t + 1) % w;
    const RowTaps u0 = merge_taps(true, hpf, lpf, m, base, hw, t);
    const RowTaps u1 = merge_taps(true, hpf, lpf, m, base + hw, hw, t1);
    const RowTaps v0 = merge_taps(false, hpf, lpf, m, base, hw, t);
    const RowTaps v1 = merge_taps(false, hpf, lpf, m, base + hw, hw, t1);
    if (n < kRowChunk) {
        for (int r = 0; r < n; ++r)
            out[r] = 0.5 * (((row_value(coarse, n, u0, r) + row_value(coarse, n, u1, r)) +
                             row_value(detail, n, v0, r)) +
                            row_value(detail, n, v1, r));
        return;
    }
    for (int r = 0; r < n; r += kRowChunk) {
        RowChunk sum = row_chunk(coarse, n, u0, r);
        const RowChunk a = row_chunk(coarse, n, u1, r);
        for (int v = 0; v < kRowChunk / 4; ++v) sum.lane[v] += a.lane[v];
        const RowChunk b = row_chunk(detail, n, v0, r);
        for (int v = 0; v < kRowChunk / 4; ++v) sum.lane[v] += b.lane[v];
        const RowChunk c = row_chunk(detail, n, v1, r);
        for (int v = 0; v < kRowChunk / 4; ++v)
            store4(out + r + 4 * v, splat4(0.5) * (sum.lane[v] + c.lane[v]));
    }
}

// Column `low` (n values, blocks of w rows) replaced block by block by the merge of its halves
// with those of `high`, as merge_row does along a row: low[t] = 0.5 (((U0[t] + U1[t1]) + V0[t]) +
// V1[t1]) inside each block. scratch: 4w values.
void merge_column(double* low, const double* high, int n, int w, const double* hpf,
                  const double* lpf, int m, double* scratch)
{
    const int hw = w / 2;
    double* u0 = scratch;
    double* u1 = scratch + w;
    double* v0 = scratch + 2 * w;
    double* v1 = scratch + 3 * w;
    for (int start = 0; start < n; start += w) {
        double* block = low + start;
        kernels::uplo(block, hw, lpf, m, u0);
        kernels::uplo(block + hw, hw, lpf, m, u1);
        kernels::uphi(high + start, hw, hpf, m, v0);
        kernels::uphi(high + start + hw, hw, hpf, m, v1);
        for (int t = 0; t < w; ++t) {
            const int t1 = t + 1 == w ? 0 : t + 1;
            block[t] = 0.5 * (((u0[t] + u1[t1]) + v0[t]) + v1[t1]);
        }
    }
}

}  // namespace MULTISCALE_LEVEL

#if MULTISCALE_ENTRIES
MULTISCALE_LEVEL_DECLARE(split_row)
MULTISCALE_LEVEL_DECLARE(merge_row)
MULTISCALE_LEVEL_DECLARE(merge_column)

void split_row(const double* from, int n, int w, int o, const double* hpf, const double* lpf, int m,
               double* low, double* high)
{
    MULTISCALE_AT_LEVEL(split_row)(from, n, w, o, hpf, lpf, m, low, high);
}

void merge_row(const double* coarse, const double* detail, int n, int w, int o, const double* hpf,
               const double* lpf, int m, double* out)
{
    MULTISCALE_AT_LEVEL(merge_row)(coarse, detail, n, w, o, hpf, lpf, m, out);
}

void merge_column(double* low, const double* high, int n, int w, const double* hpf,
                  const double* lpf, int m, double* scratch)
{
    MULTISCALE_AT_LEVEL(merge_column)(low, high, n, w, hpf, lpf, m, scratch);
}
#endif

}  // namespace stationary
