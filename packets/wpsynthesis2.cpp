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

// Columns c = first .. last-1 of the row merge of level d (s = n >> d, half = s / 2), every row
// at once, into columns 0 .. last - first - 1 of merged; first and last even. Column
// c = j s + 2i + e is U + V, U = uplo of the low child and V = uphi of the high child of block
// column j of the n x n plane sums:
//   U = sum_k lpf[2k + e] sums[:, low_child(j) half + (i - k) mod half],
//   V = sum_k hpf[2k + 1 - e] sums[:, high_child(j) half + (i + k) mod half],
// each summed from 0.0 in increasing k. Columns 2i and 2i + 1 read the same columns of sums and
// are made together.
void merge_rows(const double* sums, int n, int d, const double* hpf, const double* lpf, int m,
                int first, int last, double* merged)
{
    const int s = n >> d, half = s / 2;
    const int taps = (m + 1) / 2, pairs = m / 2;  // k < taps reads a column; k < pairs, two taps
    std::vector<const double*> lo_taps(taps), hi_taps(taps);
    for (int c = first; c < last; c += 2) {
        const int j = c / s, i = c % s / 2;
        const double* low = sums + static_cast<std::ptrdiff_t>(low_child(j)) * half * n;
        const double* high = sums + static_cast<std::ptrdiff_t>(high_child(j)) * half * n;
        for (int k = 0; k < taps; ++k) {
            lo_taps[k] = low + static_cast<std::ptrdiff_t>(((i - k) % half + half) % half) * n;
            hi_taps[k] = high + static_cast<std::ptrdiff_t>((i + k) % half) * n;
        }
        double* even = merged + static_cast<std::ptrdiff_t>(c - first) * n;
        double* odd = even + n;
        int r = 0;
        for (; r + 8 <= n; r += 8) {
            vec4 ue[2] = {}, uo[2] = {}, ve[2] = {}, vo[2] = {};
            for (int k = 0; k < taps; ++k) {
                const vec4 a0 = load4(lo_taps[k] + r), a1 = load4(lo_taps[k] + r + 4);
                const vec4 fe = splat4(lpf[2 * k]);
                ue[0] += fe * a0;
                ue[1] += fe * a1;
                if (k < pairs) {
                    const vec4 fo = splat4(lpf[2 * k + 1]);
                    uo[0] += fo * a0;
                    uo[1] += fo * a1;
                }
            }
            for (int k = 0; k < taps; ++k) {
                const vec4 b0 = load4(hi_taps[k] + r), b1 = load4(hi_taps[k] + r + 4);
                const vec4 fo = splat4(hpf[2 * k]);
                vo[0] += fo * b0;
                vo[1] += fo * b1;
                if (k < pairs) {
                    const vec4 fe = splat4(hpf[2 * k + 1]);
                    ve[0] += fe * b0;
                    ve[1] += fe * b1;
                }
            }
            for (int w = 0; w < 2; ++w) {
                store4(even + r + 4 * w, ue[w] + ve[w]);
                store4(odd + r + 4 * w, uo[w] + vo[w]);
            }
        }
        for (; r < n; ++r) {
            double ue = 0.0, uo = 0.0, ve = 0.0, vo = 0.0;
            for (int k = 0; k < taps; ++k) {
                ue += lpf[2 * k] * lo_taps[k][r];
                if (k < pairs) uo += lpf[2 * k + 1] * lo_taps[k][r];
            }
            for (int k = 0; k < taps; ++k) {
                vo += hpf[2 * k] * hi_taps[k][r];
                if (k < pairs) ve += hpf[2 * k + 1] * hi_taps[k][r];
            }
            even[r] = ue + ve;
            odd[r] = uo + vo;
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
