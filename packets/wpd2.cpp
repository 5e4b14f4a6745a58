#include <algorithm>
#include <cstddef>

#include "kernels/arrays.h"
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

}  // namespace

void wpd2(const double* x, int n, int D, const double* hpf, const double* lpf, int m, double* table,
          double* scratch)
{
    const std::ptrdiff_t area = static_cast<std::ptrdiff_t>(n) * n;
    const int groups = (n + kInterleave - 1) / kInterleave;
    // Each level is two passes of about n^2 m multiply-adds, eight lines a piece.
    const int workers =
        kernels::workers_for(groups, static_cast<double>(area) * (m + 4) * 2 * std::max(D, 1));
    kernels::in_ranges(static_cast<int>(area), workers, [&](int begin, int end) {
        kernels::copydouble(x + begin, table + begin, end - begin);
    });
    const kernels::WorkerScratch more(workers, wpd2_scratch(n));
    for (int d = 0; d < D; ++d) {
        const double* parent = d == 0 ? x : table + d * area;
        double* child = table + (d + 1) * area;
        // The columns of every subband, eight columns of the plane at a time, into the next
        // plane; then its rows in place, eight rows at a time.
        kernels::run_pieces(groups, workers, [&](int worker, int group) {
            double* lanes = more.of(worker, scratch);
            double* split = lanes + static_cast<std::ptrdiff_t>(kInterleave) * n;
            const int width = group_width(n, group);
            columns_to_lanes(parent, n, kInterleave * group, width, lanes);
            split_lines(lanes, n, d, hpf, lpf, m, split);
            lanes_to_columns(split, n, kInterleave * group, width, child);
        });
        kernels::run_pieces(groups, workers, [&](int worker, int group) {
            double* lanes = more.of(worker, scratch);
            double* split = lanes + static_cast<std::ptrdiff_t>(kInterleave) * n;
            const int width = group_width(n, group);
            rows_to_lanes(child, n, kInterleave * group, width, lanes);
            split_lines(lanes, n, d, hpf, lpf, m, split);
            lanes_to_rows(split, n, kInterleave * group, width, child);
        });
    }
}

}  // namespace packets
