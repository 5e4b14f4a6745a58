#include <algorithm>
#include <cstddef>
#include <vector>

#include "kernels/arrays.h"
#include "kernels/bands.h"
#include "kernels/lanes.h"
#include "kernels/parallel.h"
#include "kernels/work_ranges.h"
#include "packets/planar_table.h"
#include "packets/plane_lanes.h"

namespace packets {
namespace {

using namespace plane;

// Splits every block of s = n >> d positions of the eight lines of `lines` (n positions) into its
// two children in `children`, by the lane stages (bit-identical to downlo and downhi).
void split_lines(const double* lines, int n, int d, const double* hpf, const double* lpf, int m,
                 double* children)
{
    const int s = n >> d, half = s / 2;
    for (int i = 0; i < (1 << d); ++i) {
        const double* parent = lines + static_cast<std::ptrdiff_t>(kInterleave) * i * s;
        kernels::downlo_lanes_part(
            parent, s, lpf, m, 0, 0, half,
            children + static_cast<std::ptrdiff_t>(kInterleave) * low_child(i) * half);
        kernels::downhi_lanes_part(
            parent, s, hpf, m, 0, 0, half,
            children + static_cast<std::ptrdiff_t>(kInterleave) * high_child(i) * half);
    }
}

// Pairs p = first .. last-1 of the row split of level d: pair p = j half + k (half = s / 2,
// s = n >> d) makes column k of both children of block column j, every row at once, from the n x n
// plane a whose columns have been split:
//   lo = sum_t lpf[t] a[:, j s + (2k + t) mod s],  hi = sum_t hpf[t] a[:, j s + (2k + 1 - t) mod
//   s],
// each summed from 0.0 in increasing t, as downlo and downhi of every row. The two columns go to
// columns low_child(j) half + k and high_child(j) half + k of plane.
void split_rows(const double* a, int n, int d, const double* hpf, const double* lpf, int m,
                int first, int last, double* plane)
{
    const int s = n >> d, half = s / 2;
    std::vector<const double*> lo_taps(m), hi_taps(m);
    for (int p = first; p < last; ++p) {
        const int j = p / half, k = p % half;
        const double* block = a + static_cast<std::ptrdiff_t>(j) * s * n;
        for (int t = 0; t < m; ++t) {
            lo_taps[t] = block + static_cast<std::ptrdiff_t>((2 * k + t) % s) * n;
            hi_taps[t] = block + static_cast<std::ptrdiff_t>(((2 * k + 1 - t) % s + s) % s) * n;
        }
        double* lo = plane + (static_cast<std::ptrdiff_t>(low_child(j)) * half + k) * n;
        double* hi = plane + (static_cast<std::ptrdiff_t>(high_child(j)) * half + k) * n;
        int r = 0;
        for (; r + 8 <= n; r += 8) {
            vec4 l0 = {}, l1 = {}, h0 = {}, h1 = {};
            for (int t = 0; t < m; ++t) {
                const vec4 c = splat4(lpf[t]);
                l0 += c * load4(lo_taps[t] + r);
                l1 += c * load4(lo_taps[t] + r + 4);
            }
            for (int t = 0; t < m; ++t) {
                const vec4 c = splat4(hpf[t]);
                h0 += c * load4(hi_taps[t] + r);
                h1 += c * load4(hi_taps[t] + r + 4);
            }
            store4(lo + r, l0);
            store4(lo + r + 4, l1);
            store4(hi + r, h0);
            store4(hi + r + 4, h1);
        }
        for (; r < n; ++r) {
            double l = 0.0, h = 0.0;
            for (int t = 0; t < m; ++t) l += lpf[t] * lo_taps[t][r];
            for (int t = 0; t < m; ++t) h += hpf[t] * hi_taps[t][r];
            lo[r] = l;
            hi[r] = h;
        }
    }
}

}  // namespace

void wpd2(const double* x, int n, int D, const double* hpf, const double* lpf, int m, double* table,
          double* scratch)
{
    const std::ptrdiff_t area = static_cast<std::ptrdiff_t>(n) * n;
    const int groups = (n + kInterleave - 1) / kInterleave;
    // Each level is two passes of about n^2 m multiply-adds, eight lines or a few columns a
    // piece.
    const int workers =
        kernels::workers_for(groups, static_cast<double>(area) * (m + 4) * 2 * std::max(D, 1));
    // Plane 0 is x; with a level below it, the first column pass copies x while it reads it.
    if (D == 0) {
        kernels::in_ranges(static_cast<int>(area), workers, [&](int begin, int end) {
            kernels::copydouble(x + begin, table + begin, end - begin);
        });
    }
    double* columns_split = scratch;  // n x n: a plane with its columns split
    double* lanes = scratch + area;
    const kernels::WorkerScratch more(workers, 16 * static_cast<std::size_t>(n));
    const int pairs = n / 2, pairs_per_piece = 4;
    for (int d = 0; d < D; ++d) {
        const double* parent = d == 0 ? x : table + d * area;
        const int s = n >> d, half = s / 2;
        if (banded(s)) {
            // Every subband in bands of rows, one pass each, straight into its four children.
            each_band(d, s, workers, m, [&](int i, int j, int i0, double* own) {
                const std::ptrdiff_t at =
                    static_cast<std::ptrdiff_t>(i) * s + static_cast<std::ptrdiff_t>(j) * s * n;
                kernels::split_band(
                    {parent + at, n}, s, i0, kernels::analysis_taps(lpf, hpf, m),
                    children<kernels::Strided>(table + (d + 1) * area, n, i, j, half), own);
            });
            if (d == 0) {
                kernels::in_ranges(static_cast<int>(area), workers, [&](int begin, int end) {
                    kernels::copydouble(x + begin, table + begin, end - begin);
                });
            }
            continue;
        }
        // The columns of every subband, eight columns of the plane at a time; then its rows, a
        // few columns of the next plane at a time.
        kernels::run_pieces(groups, workers, [&](int worker, int group) {
            double* mine = more.of(worker, lanes);
            double* split = mine + static_cast<std::ptrdiff_t>(kInterleave) * n;
            const int width = group_width(n, group);
            columns_to_lanes(parent, n, kInterleave * group, width, mine);
            if (d == 0) {
                const std::ptrdiff_t first = static_cast<std::ptrdiff_t>(kInterleave) * group * n;
                kernels::copydouble(x + first, table + first, width * n);
            }
            split_lines(mine, n, d, hpf, lpf, m, split);
            lanes_to_columns(split, n, kInterleave * group, width, columns_split);
        });
        kernels::run_pieces(
            (pairs + pairs_per_piece - 1) / pairs_per_piece, workers, [&](int, int piece) {
                const int first = piece * pairs_per_piece;
                split_rows(columns_split, n, d, hpf, lpf, m, first,
                           std::min(first + pairs_per_piece, pairs), table + (d + 1) * area);
            });
    }
}

}  // namespace packets
