#include <algorithm>
#include <cstddef>

#include "kernels/arrays.h"
#include "kernels/lanes.h"
#include "kernels/parallel.h"
#include "kernels/work_ranges.h"
#include "packets/planar_table.h"
#include "packets/plane_lanes.h"

namespace packets {

void wpsynthesis2(double* out, int n, int D, const double* hpf, const double* lpf, int m,
                  const double* table, double* scratch)
{
    using namespace plane;
    const std::ptrdiff_t area = static_cast<std::ptrdiff_t>(n) * n;
    const int groups = (n + kInterleave - 1) / kInterleave;
    const int workers =
        kernels::workers_for(groups, static_cast<double>(area) * (m + 4) * 2 * std::max(D, 1));
    kernels::in_ranges(static_cast<int>(area), workers, [&](int begin, int end) {
        kernels::copydouble(table + D * area + begin, out + begin, end - begin);
    });
    const kernels::WorkerScratch more(workers, wpsynthesis2_scratch(n));
    const auto lane = [](int blocks, int length) {
        return static_cast<std::ptrdiff_t>(kInterleave) * blocks * length;
    };
    // out holds the sums of level d + 1; each pass reads and writes its own eight lines of it.
    for (int d = D - 1; d >= 0; --d) {
        const int s = n >> d, half = s / 2;
        // Rows: block j of each row becomes uplo of its low-pass child plus uphi of its
        // high-pass child.
        kernels::run_pieces(groups, workers, [&](int worker, int group) {
            double* children = more.of(worker, scratch);
            double* merged = children + lane(1, n);
            const int width = group_width(n, group);
            rows_to_lanes(out, n, kInterleave * group, width, children);
            for (int j = 0; j < (1 << d); ++j) {
                double* to = merged + lane(j, s);
                kernels::uplo_lanes(children + lane(low_child(j), half), half, lpf, m, to);
                kernels::uphi_add_lanes(children + lane(high_child(j), half), half, hpf, m, 0, to);
            }
            lanes_to_rows(merged, n, kInterleave * group, width, out);
        });
        // Columns: the plane's own entries, then uplo and uphi of the children added in.
        const double* own = table + d * area;
        kernels::run_pieces(groups, workers, [&](int worker, int group) {
            double* children = more.of(worker, scratch);
            double* sums = children + lane(1, n);
            const int width = group_width(n, group);
            columns_to_lanes(out, n, kInterleave * group, width, children);
            columns_to_lanes(own, n, kInterleave * group, width, sums);
            for (int i = 0; i < (1 << d); ++i) {
                double* to = sums + lane(i, s);
                kernels::uplo_add_lanes(children + lane(low_child(i), half), half, lpf, m, 0, to);
                kernels::uphi_add_lanes(children + lane(high_child(i), half), half, hpf, m, 0, to);
            }
            lanes_to_columns(sums, n, kInterleave * group, width, out);
        });
    }
}

}  // namespace packets
