#include <algorithm>
#include <cstddef>
#include <utility>

#include "kernels/direct_merge.h"
#include "kernels/lanes.h"
#include "kernels/parallel.h"
#include "kernels/work_ranges.h"
#include "packets/merge_block.h"
#include "packets/packet_table.h"

namespace packets {
namespace {

using kernels::kInterleave;
using kernels::Ranges;
using kernels::ranges_for;

// Offsets of the low-pass and high-pass children of block i, in units of a child's length:
// low first for even i, high first for odd.
int low_child(int i) { return 2 * i + i % 2; }
int high_child(int i) { return 2 * i + 1 - i % 2; }

}  // namespace

void wpsynthesis(double* out, int n, int D, const double* hpf, const double* lpf, int m,
                 const double* table, double* scratch)
{
    // Each level is about n m multiply-adds and a few passes over n values, in blocks, stages
    // and moves whose outputs are independent.
    const int workers =
        kernels::workers_for(kernels::thread_count(), static_cast<double>(n) * (m + 4));
    // Levels whose blocks are small and number at least eight go through lanes; the levels
    // above them are merged block by block, alternating between spare and out so that level 0
    // ends in out.
    int top = D - 1;  // the first level merged block by block
    while (top >= 3 && !kernels::merges_directly(n >> top, m)) --top;
    // The levels merged block by block go in two or three handovers to the workers (tiles and
    // subtrees), so their work counts whole.
    const int direct_workers = kernels::workers_for(
        kernels::thread_count(), static_cast<double>(n) * (m + 4) * std::max(top + 1, 1));
    // Levels 0 .. tiled-1 go in tiles from level `tiled`, which then ends in spare; without
    // tiles level 0 ends in out.
    const int reach = std::max((m + 1) / 2 - 1, 0);
    const int tiled = kernels::tile_levels(n, top + 1, reach, direct_workers);
    double* spare = scratch + 2 * static_cast<std::ptrdiff_t>(n);
    double* even = tiled == 0 ? out : spare;
    double* odd = tiled == 0 ? spare : out;
    const auto level_out = [&](int d) { return (d - tiled) % 2 == 0 ? even : odd; };
    const double* children = table + static_cast<std::ptrdiff_t>(D) * n;
    if (top < D - 1) {
        // Levels D-1 .. top+1: the eight subtrees under the blocks of level 3 are merged side by
        // side, lane b holding rows b q .. b q + q - 1 of every column. Lane block i of level d
        // covers positions i (n >> d) .. of the lanes and comes from the same positions of level
        // d + 1, so a run of lane blocks of level top+1 is a chunk of positions merged from the
        // deepest level up on one worker while its lanes are in cache, all levels in one
        // handover: the deepest column enters the lanes once, each level's own entries once,
        // and the partial sums stay there until level top+1 is done.
        const int q = n / kInterleave;
        const int block = n >> (top + 1);  // positions of a lane block of level top+1
        const int lane_workers =
            kernels::workers_for(q / block, static_cast<double>(n) * (m + 4) * (D - 1 - top));
        const int chunk = kernels::lane_chunk(q, block, lane_workers);
        double* level = level_out(top + 1);
        kernels::run_pieces(q / chunk, lane_workers, [&](int, int c) {
            const int begin = c * chunk, end = begin + chunk;
            double* now = scratch;
            double* next = scratch + n;
            kernels::to_lanes_part(children, q, begin, end, now);
            for (int d = D - 1, b = n >> d; d > top; --d, b *= 2) {
                const int half = b / 2;
                if (d == 3) {
                    // Odd blocks of level 3 hold the high-pass child first: swap it behind. Level
                    // 3 is in lanes only when level 2 is the chunk, all positions.
                    for (int k = 0; k < half; ++k)
                        for (int lane = 1; lane < kInterleave; lane += 2)
                            std::swap(now[kInterleave * k + lane],
                                      now[kInterleave * (k + half) + lane]);
                }
                // The level's own entries enter the lanes first, then each block adds its
                // children.
                kernels::to_lanes_part(table + static_cast<std::ptrdiff_t>(d) * n, q, begin, end,
                                       next);
                for (int i = begin / b; i < end / b; ++i) {
                    // Lane blocks i of level 4 and deeper have the parity of their blocks of the
                    // level.
                    const int low = d == 3 ? 0 : low_child(i) - 2 * i;
                    const std::ptrdiff_t start = static_cast<std::ptrdiff_t>(kInterleave) * b * i;
                    double* sum = next + start;
                    kernels::uplo_add_lanes(now + start + kInterleave * low * half, half, lpf, m, 0,
                                            sum);
                    kernels::uphi_add_lanes(now + start + kInterleave * (1 - low) * half, half, hpf,
                                            m, 0, sum);
                }
                std::swap(now, next);
            }
            // The lanes hold level top+1 in the order of its blocks, as the table does.
            kernels::from_lanes_part(now, q, begin, end, level);
        });
        children = level;
    }
    if (top < 0) {
        if (D == 0) std::copy(children, children + n, out);
        return;
    }
    // Levels top .. 0 merge block by block. Block i of level d, b values, reads the rows i b ..
    // (i + 1) b - 1 of level d + 1 (its children) and writes the same rows of level d.
    const double* deepest = children;
    const auto children_of = [&](int d) -> const double* {
        return d == top ? deepest : level_out(d + 1);
    };
    const auto merge = [&](int d, int i, int first, int last) {
        const int b = n >> d, half = b / 2;
        const double* below = children_of(d);
        const std::ptrdiff_t start = static_cast<std::ptrdiff_t>(i) * b;
        merge_block(below + static_cast<std::ptrdiff_t>(low_child(i)) * half,
                    below + static_cast<std::ptrdiff_t>(high_child(i)) * half,
                    table + static_cast<std::ptrdiff_t>(d) * n + start, b, hpf, lpf, m, first, last,
                    level_out(d) + start);
    };
    if (tiled > 0) {
        if (tiled <= top)
            kernels::merge_subtrees(tiled, top, direct_workers, 2.0 * (m + 4), merge,
                                    [&](int level) { return (n >> level) / 2; });
        // A tile's own entries of block j of level l, rows 2 (start + first) .. 2 (start + last)
        // - 1, are read where they stand, or where they wrap from side at 2 first .., as
        // merge_block reads them.
        kernels::merge_tiles(
            n, tiled, reach, direct_workers, children_of(tiled - 1), out, scratch,
            2 * static_cast<std::size_t>(n),
            [](int j) {
                return std::pair{low_child(j), high_child(j)};
            },
            [&](int, int l, int j, const double* lo, const double* hi, int start, int count,
                int first, int last, double* rows, double* side) {
                const int b = n >> l;
                const double* own =
                    kernels::wrapped_window(table + static_cast<std::ptrdiff_t>(l) * n +
                                                static_cast<std::ptrdiff_t>(j) * b,
                                            b, 2 * (start + first), 2 * (last - first),
                                            side + 2 * first) -
                    2 * first;
                merge_block(lo, hi, own, 2 * count, hpf, lpf, m, first, last, rows);
            });
        return;
    }
    int d = top;
    if (workers > 1) {
        // The first level with a block for every worker, and the levels below it down to top,
        // go by whole subtrees: each worker merges a subtree's levels from the deepest up while
        // its rows are in cache.
        int subtrees = 0;
        while ((1 << subtrees) < workers && subtrees < top) ++subtrees;
        if ((1 << subtrees) >= workers) {
            // An output of merge is a pair of rows: about 2 (m + 4) multiply-adds.
            kernels::merge_subtrees(subtrees, top, workers, 2.0 * (m + 4), merge,
                                    [&](int level) { return (n >> level) / 2; });
            d = subtrees - 1;
        }
    }
    for (; d >= 0; --d) {
        const int blocks = 1 << d;
        const Ranges r = ranges_for((n >> d) / 2, blocks, workers);
        kernels::run_pieces(blocks * r.parts, workers, [&](int, int piece) {
            const int i = piece / r.parts, part = piece % r.parts;
            merge(d, i, r.begin(part), r.end(part));
        });
    }
}

}  // namespace packets
