#include <algorithm>
#include <cstddef>
#include <vector>

#include "kernels/arrays.h"
#include "kernels/lanes.h"
#include "kernels/parallel.h"
#include "kernels/work_ranges.h"
#include "packets/planar_table.h"
#include "packets/plane_lanes.h"

namespace packets {
namespace {

using namespace plane;

// Columns c = first .. last-1 of the row merge of level d (s = n >> d, half = s / 2), every row
// at once, into columns 0 .. last - first - 1 of merged: column c = j s + 2i + e is U + V, U = uplo
// of the low child and V = uphi of the high child of block column j of the n x n plane sums:
//   U = sum_k lpf[2k + e] sums[:, low_child(j) half + (i - k) mod half],
//   V = sum_k hpf[2k + 1 - e] sums[:, high_child(j) half + (i + k) mod half],
// each summed from 0.0 in increasing k.
void merge_rows(const double* sums, int n, int d, const double* hpf, const double* lpf, int m,
                int first, int last, double* merged)
{
    const int s = n >> d, half = s / 2;
    const int taps = (m + 1) / 2;
    std::vector<const double*> lo_taps(taps), hi_taps(taps);
    for (int c = first; c < last; ++c) {
        const int j = c / s, i = c % s / 2, e = c % 2;
        const double* low = sums + static_cast<std::ptrdiff_t>(low_child(j)) * half * n;
        const double* high = sums + static_cast<std::ptrdiff_t>(high_child(j)) * half * n;
        int lo_count = 0, hi_count = 0;
        for (int k = 0; 2 * k + e < m; ++k)
            lo_taps[lo_count++] =
                low + static_cast<std::ptrdiff_t>(((i - k) % half + half) % half) * n;
        for (int k = 0; 2 * k + 1 - e < m; ++k)
            hi_taps[hi_count++] = high + static_cast<std::ptrdiff_t>((i + k) % half) * n;
        double* out = merged + static_cast<std::ptrdiff_t>(c - first) * n;
        int r = 0;
        for (; r + 8 <= n; r += 8) {
            vec4 u0 = {}, u1 = {}, v0 = {}, v1 = {};
            for (int k = 0; k < lo_count; ++k) {
                const vec4 f = splat4(lpf[2 * k + e]);
                u0 += f * load4(lo_taps[k] + r);
                u1 += f * load4(lo_taps[k] + r + 4);
            }
            for (int k = 0; k < hi_count; ++k) {
                const vec4 f = splat4(hpf[2 * k + 1 - e]);
                v0 += f * load4(hi_taps[k] + r);
                v1 += f * load4(hi_taps[k] + r + 4);
            }
            store4(out + r, u0 + v0);
            store4(out + r + 4, u1 + v1);
        }
        for (; r < n; ++r) {
            double u = 0.0, v = 0.0;
            for (int k = 0; k < lo_count; ++k) u += lpf[2 * k + e] * lo_taps[k][r];
            for (int k = 0; k < hi_count; ++k) v += hpf[2 * k + 1 - e] * hi_taps[k][r];
            out[r] = u + v;
        }
    }
}

}  // namespace

void wpsynthesis2(double* out, int n, int D, const double* hpf, const double* lpf, int m,
                  const double* table, double* scratch)
{
    const std::ptrdiff_t area = static_cast<std::ptrdiff_t>(n) * n;
    const int groups = (n + kInterleave - 1) / kInterleave;
    const int workers =
        kernels::workers_for(groups, static_cast<double>(area) * (m + 4) * 2 * std::max(D, 1));
    // The sums of level d go to out for even d and to the scratch plane for odd d, so that
    // level 0 ends in out; the sums of level D are plane D of the table.
    double* spare = scratch;
    const auto sums_of = [&](int d) { return d % 2 == 0 ? out : spare; };
    kernels::in_ranges(static_cast<int>(area), workers, [&](int begin, int end) {
        kernels::copydouble(table + D * area + begin, sums_of(D) + begin, end - begin);
    });
    const std::size_t each = 24 * static_cast<std::size_t>(n);
    const kernels::WorkerScratch more(workers, each);
    const auto lane = [](int blocks, int length) {
        return static_cast<std::ptrdiff_t>(kInterleave) * blocks * length;
    };
    for (int d = D - 1; d >= 0; --d) {
        const int s = n >> d, half = s / 2;
        const double* below = sums_of(d + 1);
        const double* own = table + d * area;
        double* sums = sums_of(d);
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
