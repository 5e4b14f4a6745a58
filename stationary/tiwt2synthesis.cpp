#include <cstddef>

#include "kernels/arrays.h"
#include "kernels/filters.h"
#include "kernels/parallel.h"
#include "kernels/vec4.h"
#include "stationary/across_rows.h"
#include "stationary/planar.h"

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

}  // namespace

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

void tiwt2synthesis(double* out, int n, int D, const double* hpf, const double* lpf, int m,
                    const double* table, double* scratch)
{
    const std::ptrdiff_t area = static_cast<std::ptrdiff_t>(n) * n;
    const auto column = [n](auto* plane, int c) {
        return plane + static_cast<std::ptrdiff_t>(c) * n;
    };
    if (D == 0) {
        for (int c = 0; c < n; ++c) kernels::copydouble(column(table, c), column(out, c), n);
        return;
    }
    // Each stage is about 6 n^2 m multiply-adds, in columns whose outputs are independent.
    const int workers = kernels::workers_for(n, 6.0 * static_cast<double>(area) * (m + 1));
    const kernels::WorkerScratch more(workers, 4 * static_cast<std::size_t>(n));
    double* spare = scratch + area;
    // Stage l rebuilds the rows into one plane, the coarse values before it into the other,
    // then the columns in place; stage 1 ends in out.
    const auto rebuilt = [&](int l) { return l % 2 == 1 ? out : scratch; };
    const auto other = [&](int l) { return l % 2 == 1 ? scratch : out; };
    for (int l = D; l >= 1; --l) {
        const int w = n >> (l - 1);
        const double* coarse = l == D ? table : rebuilt(l + 1);
        const double* down_columns = table + (3 * l - 2) * area;
        const double* along_rows = table + (3 * l - 1) * area;
        const double* both = table + 3 * l * area;
        double* low = rebuilt(l);
        double* high = other(l);
        kernels::run_pieces(n, workers, [&](int, int o) {
            merge_row(coarse, along_rows, n, w, o, hpf, lpf, m, column(low, o));
        });
        // The coarse values are read no more: the high-pass rows take their plane.
        kernels::run_pieces(n, workers, [&](int, int o) {
            merge_row(down_columns, both, n, w, o, hpf, lpf, m, column(high, o));
        });
        kernels::run_pieces(n, workers, [&](int worker, int c) {
            merge_column(column(low, c), column(high, c), n, w, hpf, lpf, m,
                         more.of(worker, spare));
        });
    }
}

}  // namespace stationary
