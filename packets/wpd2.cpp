#include <algorithm>
#include <cstddef>

#include "kernels/arrays.h"
#include "kernels/bands.h"
#include "kernels/lanes.h"
#include "kernels/parallel.h"
#include "kernels/work_ranges.h"
#include "packets/planar_table.h"
#include "packets/plane_lanes.h"
#include "packets/plane_rows.h"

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
