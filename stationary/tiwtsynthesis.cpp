#include <algorithm>
#include <cstddef>
#include <utility>

#include "kernels/arrays.h"
#include "kernels/direct_merge.h"
#include "kernels/lanes.h"
#include "kernels/parallel.h"
#include "kernels/work_ranges.h"
#include "stationary/merge_direct.h"
#include "stationary/translation_invariant.h"

namespace stationary {
namespace {

using kernels::kInterleave;
using kernels::Ranges;
using kernels::ranges_for;

}  // namespace

void lshift(const double* src, double* dst, int w)
{
    for (int k = 0; k < w - 1; ++k) dst[k] = src[k + 1];
    dst[w - 1] = src[0];
}

void half(double* x, int w)
{
    for (int k = 0; k < w; ++k) x[k] = 0.5 * x[k];
}

void tiwtsynthesis(double* out, int n, int D, const double* hpf, const double* lpf, int m,
                   const double* table, double* scratch)
{
    // Each stage is about 2 n m multiply-adds and a few passes over n values, in blocks, stages
    // and moves whose outputs are independent.
    const int workers =
        kernels::workers_for(kernels::thread_count(), 2.0 * static_cast<double>(n) * (m + 4));
    // Stages whose blocks are small and number at least eight go through lanes; the stages above
    // them are merged block by block, alternating between spare and out so that stage 1 ends in
    // out.
    int top = D;  // the first stage merged block by block
    while (top >= 4 && !kernels::merges_directly(n >> (top - 1), m)) --top;
    // The stages merged block by block go in two or three handovers to the workers (tiles and
    // subtrees), so their work counts whole.
    const int direct_workers = kernels::workers_for(
        kernels::thread_count(), 2.0 * static_cast<double>(n) * (m + 4) * std::max(top, 1));
    // Stage l rebuilds the coarse values of level l - 1 of a tree whose block i of level t has
    // n >> t rows, made from blocks 2i and 2i + 1 of level t + 1. Levels 0 .. tiled-1 (stages 1
    // .. tiled) go in tiles from level `tiled`, which then ends in spare; without tiles stage 1
    // ends in out. A row pair reads one coarse and one detail value further on than the reach.
    const int reach = std::max((m + 1) / 2 - 1, 0) + 1;
    const int tiled = kernels::tile_levels(n, top, reach, direct_workers);
    double* spare = scratch + 3 * static_cast<std::ptrdiff_t>(n);
    double* even = tiled == 0 ? out : spare;
    double* odd = tiled == 0 ? spare : out;
    const auto stage_out = [&](int l) { return (l - 1 - tiled) % 2 == 0 ? even : odd; };
    const double* coarse = table;
    if (top < D) {
        // Stages D .. top+1 rebuild eight or more blocks, each inside one of the eight blocks of
        // stage 3, and the eight subtrees are merged side by side: lane b holds rows b q .. b q + q
        // - 1 of every column. A lane block of stage l covers positions i (n >> (l - 1)) .. of the
        // lanes and comes from the same positions after stage l + 1, so a run of lane blocks of
        // stage top+1 is a chunk of positions rebuilt from the deepest stage up on one worker while
        // its lanes are in cache, all stages in one handover. The coarse values stay in lanes
        // between stages; each detail column enters them once.
        const int q = n / kInterleave;
        const int block = n >> top;  // positions of a lane block of stage top+1
        const int lane_workers =
            kernels::workers_for(q / block, 2.0 * static_cast<double>(n) * (m + 4) * (D - top));
        const int chunk = kernels::lane_chunk(q, block, lane_workers);
        double* rows = stage_out(top + 1);
        kernels::run_pieces(q / chunk, lane_workers, [&](int, int piece) {
            const int begin = piece * chunk, end = begin + chunk;
            double* now = scratch;
            double* next = scratch + n;
            double* details = scratch + 2 * static_cast<std::ptrdiff_t>(n);
            kernels::to_lanes_part(table, q, begin, end, now);
            for (int l = D, b = n >> (D - 1); l > top; --l, b *= 2) {
                const int hb = b / 2;
                kernels::to_lanes_part(table + static_cast<std::ptrdiff_t>(l) * n, q, begin, end,
                                       details);
                for (int i = begin / b; i < end / b; ++i) {
                    const std::ptrdiff_t start = static_cast<std::ptrdiff_t>(kInterleave) * b * i;
                    double* sum = next + start;
                    kernels::uplo_lanes(now + start, hb, lpf, m, sum);
                    kernels::uplo_add_lanes(now + start + kInterleave * hb, hb, lpf, m, 1, sum);
                    kernels::uphi_add_lanes(details + start, hb, hpf, m, 0, sum);
                    kernels::uphi_add_lanes(details + start + kInterleave * hb, hb, hpf, m, 1, sum);
                    for (int k = 0; k < kInterleave * b; ++k) sum[k] = 0.5 * sum[k];
                }
                std::swap(now, next);
            }
            kernels::from_lanes_part(now, q, begin, end, rows);
        });
        coarse = rows;
    }
    if (top == 0) {
        std::copy(coarse, coarse + n, out);
        return;
    }
    // Stages top .. 1 merge block by block. Block i of stage l, b values, reads the rows i b ..
    // (i + 1) b - 1 of the coarse values after stage l + 1 and of detail column l, and writes the
    // same rows of stage l.
    const double* deepest = coarse;
    const auto merge = [&](int l, int i, int first, int last) {
        const int b = n >> (l - 1), hb = b / 2;
        const std::ptrdiff_t start = static_cast<std::ptrdiff_t>(i) * b;
        const double* c = (l == top ? deepest : stage_out(l + 1)) + start;
        const double* d = table + static_cast<std::ptrdiff_t>(l) * n + start;
        merge_direct(c, c + hb, d, d + hb, hb, hpf, lpf, m, first, last, stage_out(l) + start);
    };
    if (tiled > 0) {
        const auto subtree_merge = [&](int t, int i, int first, int last) {
            merge(t + 1, i, first, last);
        };
        if (tiled < top)
            kernels::merge_subtrees(tiled, top - 1, direct_workers, 4.0 * (m + 4), subtree_merge,
                                    [&](int t) { return n >> (t + 1); });
        // A tile's detail halves of block j of level t, read where they stand or, where they
        // wrap, from side, as its children's windows.
        kernels::merge_tiles(
            n, tiled, reach, direct_workers, tiled == top ? deepest : stage_out(tiled + 1), out,
            scratch, 3 * static_cast<std::size_t>(n),
            [](int j) {
                return std::pair{2 * j, 2 * j + 1};
            },
            [&](int, int t, int j, const double* lo, const double* hi, int start, int count,
                int first, int last, double* rows, double* side) {
                const int hb = n >> (t + 1);
                const double* d = table + static_cast<std::ptrdiff_t>(t + 1) * n +
                                  2 * static_cast<std::ptrdiff_t>(j) * hb;
                merge_direct(lo, hi, kernels::wrapped_window(d, hb, start, count, side),
                             kernels::wrapped_window(d + hb, hb, start, count, side + count), count,
                             hpf, lpf, m, first, last, rows);
            });
        return;
    }
    int l = top;
    if (workers > 1) {
        // The first stage with a block for every worker, and the stages below it up to top, go
        // by the rows of whole blocks: each worker merges a block's stages from the deepest up
        // while its rows are in cache. Stage l has 2^(l - 1) blocks.
        int subtrees = 1;
        while ((1 << (subtrees - 1)) < workers && subtrees < top) ++subtrees;
        if ((1 << (subtrees - 1)) >= workers) {
            // An output of merge is two rows from four halves: about 4 (m + 4) multiply-adds.
            kernels::merge_subtrees(
                subtrees - 1, top - 1, workers, 4.0 * (m + 4),
                [&](int t, int i, int first, int last) { merge(t + 1, i, first, last); },
                [&](int t) { return n >> (t + 1); });
            l = subtrees - 1;
        }
    }
    for (; l >= 1; --l) {
        const int blocks = 1 << (l - 1);
        const Ranges r = ranges_for(n >> l, blocks, workers);
        kernels::run_pieces(blocks * r.parts, workers, [&](int, int piece) {
            const int i = piece / r.parts, part = piece % r.parts;
            merge(l, i, r.begin(part), r.end(part));
        });
    }
}

}  // namespace stationary
