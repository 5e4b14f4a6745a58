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
}  // namespace

void wpsynthesis2(double* out, int n, int D, const double* hpf, const double* lpf, int m,
                  const double* table, double* scratch)
{
    const std::ptrdiff_t area = static_cast<std::ptrdiff_t>(n) * n;
    const int groups = (n + kInterleave - 1) / kInterleave;
    const int workers =
        kernels::workers_for(groups, static_cast<double>(area) * (m + 4) * 2 * std::max(D, 1));
    // The sums of level d go to out for even d and to the scratch plane for odd d, so that
    // level 0 ends in out; the sums of level D are plane D of the table, read where it lies.
    double* spare = scratch;
    const auto sums_of = [&](int d) { return d % 2 == 0 ? out : spare; };
    if (D == 0) {
        kernels::in_ranges(static_cast<int>(area), workers, [&](int begin, int end) {
            kernels::copydouble(table + begin, out + begin, end - begin);
        });
    }
    const std::size_t each = 24 * static_cast<std::size_t>(n);
    const kernels::WorkerScratch more(workers, each);
    const auto lane = [](int blocks, int length) {
        return static_cast<std::ptrdiff_t>(kInterleave) * blocks * length;
    };
    for (int d = D - 1; d >= 0; --d) {
        const int s = n >> d, half = s / 2;
        const double* below = d + 1 == D ? table + D * area : sums_of(d + 1);
        const double* own = table + d * area;
        double* sums = sums_of(d);
        if (banded(s)) {
            // Every subband in bands of rows, one pass each, from its four children, added to
            // its own entries.
            each_band(d, s, workers, m, [&](int i, int j, int i0, double* band) {
                const std::ptrdiff_t at =
                    static_cast<std::ptrdiff_t>(i) * s + static_cast<std::ptrdiff_t>(j) * s * n;
                kernels::merge_band(children<kernels::ConstStrided>(below, n, i, j, half), half, i0,
                                    kernels::synthesis_taps(lpf, hpf, m), {sums + at, n},
                                    {own + at, n}, band, {});
            });
            continue;
        }
        // Eight columns at a time: their rows merged (block j of each row becomes uplo of its
        // low-pass child plus uphi of its high-pass child), then their columns, added to the
        // plane's own entries.
        kernels::run_pieces(groups, workers, [&](int worker, int group) {
            double* merged = more.of(worker, scratch + area);
            double* children = merged + lane(1, n);
            double* level = children + lane(1, n);
            const int first = kInterleave * group, width = group_width(n, group);
            merge_rows(below, n, d, hpf, lpf, m, first, first + width, merged);
            columns_to_lanes(merged, n, 0, width, children);
            columns_to_lanes(own, n, first, width, level);
            for (int i = 0; i < (1 << d); ++i) {
                double* to = level + lane(i, s);
                kernels::uplo_add_lanes(children + lane(low_child(i), half), half, lpf, m, 0, to);
                kernels::uphi_add_lanes(children + lane(high_child(i), half), half, hpf, m, 0, to);
            }
            lanes_to_columns(level, n, first, width, sums);
        });
    }
}

}  // namespace packets
