// Ranges of the outputs of one stage, or of the positions of one move, and tiles of the top levels
// of a synthesis, handed to the workers of a driver call (kernels/parallel.h): each range or tile
// is computed by the same code as the whole.
#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>

#include "kernels/arrays.h"
#include "kernels/parallel.h"

namespace kernels {

// Ranges of outputs of one stage handed to separate workers: `parts` ranges of about equal
// length covering 0 .. count-1; one range when the call runs serially.
struct Ranges {
    int count;
    int parts;
    int begin(int r) const { return static_cast<int>(static_cast<long long>(count) * r / parts); }
    int end(int r) const { return begin(r + 1); }
};

// Enough ranges per stage for every worker to have several, none shorter than 64 outputs.
inline Ranges ranges_for(int count, int stages, int workers)
{
    if (workers <= 1) return {count, 1};
    const int wanted = (4 * workers + stages - 1) / stages;
    return {count, std::max(1, std::min(wanted, count / 64))};
}

// The levels `level` .. `deepest` of a tree, level t holding 2^t blocks and block i of level t
// made from blocks 2i and 2i + 1 of level t + 1, merged on the workers from the deepest up:
// merge(t, i, first, last) makes outputs first .. last - 1 of block i of level t, which has
// outputs(t) of them, each costing about work_per_output multiply-adds. The 2^level subtrees go
// whole, the same number to every worker, each merged from its deepest level up while its rows
// are in cache; the fewer than `workers` left over go level by level, each level's blocks in
// ranges for as many workers as their work affords (workers_for), so that the others need not
// idle while one more subtree is merged. When it affords only one, every subtree goes whole.
template <class Merge, class Outputs>
void merge_subtrees(int level, int deepest, int workers, double work_per_output, const Merge& merge,
                    const Outputs& outputs)
{
    const int roots = 1 << level;
    int whole = roots / workers * workers;
    // Every level of the subtrees left over has as many outputs as the deepest one.
    const double left_work =
        static_cast<double>(roots - whole) * (1 << (deepest - level)) * outputs(deepest);
    const int left_workers = std::min(workers, workers_for(workers, left_work * work_per_output));
    if (left_workers <= 1) whole = roots;
    const std::function<void(int, int)> subtree = [&](int t, int i) {
        if (t < deepest) {
            subtree(t + 1, 2 * i);
            subtree(t + 1, 2 * i + 1);
        }
        merge(t, i, 0, outputs(t));
    };
    run_pieces(whole, workers, [&](int, int i) { subtree(level, i); });
    for (int t = deepest; t >= level && whole < roots; --t) {
        const int per = 1 << (t - level), first = whole * per, blocks = (roots - whole) * per;
        const Ranges r = ranges_for(outputs(t), blocks, left_workers);
        run_pieces(blocks * r.parts, left_workers, [&](int, int piece) {
            const int part = piece % r.parts;
            merge(t, first + piece / r.parts, r.begin(part), r.end(part));
        });
    }
}

// Positions of the chunks of lanes that `workers` take one at a time, chunks of `block`
// positions (each a subtree) doubled while every worker still has four: long runs of every lane
// where the work allows, all q positions in one for a serial call.
inline int lane_chunk(int q, int block, int workers)
{
    if (workers <= 1) return q;
    int chunk = block;
    while (chunk < q && q / (2 * chunk) >= 4 * workers) chunk *= 2;
    return chunk;
}

// to[r] = block[(start + r) mod length] for r = 0 .. count-1, in contiguous pieces; start may be
// negative.
inline void copy_wrapped(const double* block, int length, int start, int count, double* to)
{
    int p = start % length;
    if (p < 0) p += length;
    while (count > 0) {
        const int piece = std::min(count, length - p);
        std::copy(block + p, block + p + piece, to);
        to += piece;
        count -= piece;
        p = 0;
    }
}

// The values block[(start + r) mod length], r = 0 .. count-1: where they stand when they do not
// wrap, else copied to `room` (count values).
inline const double* wrapped_window(const double* block, int length, int start, int count,
                                    double* room)
{
    if (start >= 0 && start + count <= length) return block + start;
    copy_wrapped(block, length, start, count, room);
    return room;
}

// The rows of a block of level L each tile of merge_tiles takes at the least: enough for a
// vector loop, and some 16 times the halo, which stays below 2 reach + 2.
constexpr int tile_rows(int reach) { return std::max(128, 16 * (2 * reach + 2)); }

// How many levels of a tree of n rows per level go in tiles (merge_tiles) above the subtrees (0:
// none), given `direct` levels 0 .. direct-1 whose blocks are merged directly, the inputs'
// reach of a row pair and the workers. A tile reads short runs of rows of every block of every
// level: with few workers that waits on memory more than the passes it saves cost, so below
// kTileEveryLevelFrom workers only the levels with fewer than 4 blocks a worker go in tiles,
// the subtrees below them each read in long runs; from there on, where the bandwidth bounds the
// call, every direct level does, so that no level but the last goes through memory. Either way
// each worker keeps a tile of at least tile_rows(reach) rows of each block of the deepest.
constexpr int kTileEveryLevelFrom = 8;
inline int tile_levels(int n, int direct, int reach, int workers)
{
    if (workers <= 1) return 0;
    int L = direct;
    if (workers < kTileEveryLevelFrom) {
        L = 0;
        while ((1 << L) < 4 * workers && L < direct) ++L;
    }
    while (L > 0 && (n >> L) < workers * tile_rows(reach)) --L;
    return L;
}

// Levels 0 .. L-1 of a tree synthesised from the leaves up, in tiles. Level l holds 2^l blocks of
// n >> l rows; row pair i of block j of level l is made from rows i - reach .. i + reach (wrapping
// within their block) of blocks children(j).first and .second of level l + 1 and whatever else
// the caller reads. `level` holds level L, block k at rows k (n >> L) ..; out receives level 0.
// Tile t covers rows e_t .. e_{t+1} - 1 of every block of level L and the rows 2^(L-l) times
// those of every block of level l: it carries a window of each block, its rows and a halo on
// either side, from level L up to level 0 in scratch of its own, so that levels L-1 .. 1 never
// go through memory; the halo, recomputed by each tile that needs it, shrinks by the reach at
// every level and ends at level 0. Each row is the caller's sum over the same inputs, so the
// bytes are those of a level-by-level run whatever the tiles.
//
// merge(worker, l, j, lo, hi, start, count, first, last, rows, side) makes rows 2 i and 2 i + 1 for
// i = first .. last - 1 of block j of level l, which are its rows 2 (start + i) and 2 (start +
// i) + 1 (mod n >> l): lo and hi hold rows start .. start + count - 1 (mod n >> (l + 1)) of the
// two children, start may be negative, and inputs first - reach .. last - 1 + reach of them are
// there. side: 2 count values of the worker's own for its other inputs. scratch: `room` values
// the tiles may use for their windows (else they allocate).
template <class Children, class Merge>
void merge_tiles(int n, int L, int reach, int workers, const double* level, double* out,
                 double* scratch, std::size_t room, const Children& children, const Merge& merge)
{
    const int rows = n >> L;  // of a block of level L
    // Tiles: a whole number per worker, so that they end together, each of at least
    // tile_rows(reach) rows of a block of level L. Below the subtrees (few workers): up to six
    // per worker, so that a worker held up holds up little. Over every level: of about 16384
    // rows of level 0 where the signal allows, so that a tile's windows stay in cache.
    const int most = std::max(1, rows / tile_rows(reach) / workers);
    const int per_worker = workers < kTileEveryLevelFrom
                               ? std::min(6, most)
                               : std::clamp((n / 16384 + workers - 1) / workers, 1, most);
    const int T = std::clamp(workers * per_worker, 1, std::max(1, rows / 8));
    // Tile edges on multiples of 8 rows of level L, halos on multiples of 2 (row pairs).
    const auto edge = [&](int t) {
        return t == T ? rows : static_cast<int>(static_cast<long long>(rows) * t / T) / 8 * 8;
    };
    int widest = 0;  // rows of the widest tile at level L
    for (int t = 0; t < T; ++t) widest = std::max(widest, edge(t + 1) - edge(t));
    // A window of level l covers its rows and halo[l] on either side; its pairs need `extra` more
    // inputs of the children on either side than their own halves, at least the reach.
    int halo[32], extra[32];
    halo[0] = 0;
    for (int l = 0; l < L; ++l) {
        halo[l + 1] = (halo[l] / 2 + reach + 1) / 2 * 2;
        extra[l] = halo[l + 1] - halo[l] / 2;
    }
    extra[L] = 0;
    const auto length = [&](int l, int width) { return (width << (L - l)) + 2 * halo[l]; };
    // A window of level l fills a slot after 2 extra[l] values of room, where merge's rows begin.
    const auto slot = [&](int l) {
        return static_cast<std::size_t>(2 * extra[l] + length(l, widest));
    };
    std::size_t area[2] = {0, 0};  // the windows of the even and of the odd levels
    for (int l = 0; l <= L; ++l)
        area[l % 2] = std::max(area[l % 2], (std::size_t{1} << l) * slot(l));
    std::size_t side = 0;  // twice the longest window of a child
    for (int l = 1; l <= L; ++l)
        side = std::max(side, 2 * static_cast<std::size_t>(length(l, widest)));
    // Each worker's windows lie side by side in the caller's scratch where they fit, which saves
    // allocating and first touching them on every call.
    const std::size_t each = area[0] + area[1] + side;
    const bool side_by_side = each * workers <= room;
    const WorkerScratch more(side_by_side ? 1 : workers + 1, each);
    run_pieces(T, workers, [&](int worker, int t) {
        double* mine = side_by_side ? scratch + worker * each : more.of(worker + 1, nullptr);
        double* windows[2] = {mine, mine + area[0]};
        double* own = mine + area[0] + area[1];
        const int begin = edge(t), width = edge(t + 1) - begin;  // rows at level L
        const auto start = [&](int l) { return (begin << (L - l)) - halo[l]; };
        // The windows of level L are read where they stand unless they wrap.
        const bool inside = start(L) >= 0 && start(L) + length(L, width) <= rows;
        if (!inside)
            for (int k = 0; k < (1 << L); ++k)
                copy_wrapped(level + static_cast<std::ptrdiff_t>(k) * rows, rows, start(L),
                             length(L, width), windows[L % 2] + k * slot(L));
        for (int l = L - 1; l >= 0; --l) {
            const auto window = [&](int k) -> const double* {
                if (l + 1 == L && inside)
                    return level + static_cast<std::ptrdiff_t>(k) * rows + start(L);
                return windows[(l + 1) % 2] + 2 * extra[l + 1] + k * slot(l + 1);
            };
            for (int j = 0; j < (1 << l); ++j) {
                const auto [lo, hi] = children(j);
                merge(worker, l, j, window(lo), window(hi), start(l + 1), length(l + 1, width),
                      extra[l], extra[l] + length(l, width) / 2, windows[l % 2] + j * slot(l), own);
            }
        }
        streamdouble(windows[0] + 2 * extra[0], out + (static_cast<std::ptrdiff_t>(begin) << L),
                     width << L);
        stream_fence();
    });
}

// Runs move(begin, end) over ranges covering positions 0 .. count-1 on the workers, every range
// but the last starting and ending at a multiple of 8 (the lane moves go by tiles of 8).
template <class Move>
void in_ranges(int count, int workers, const Move& move)
{
    const int parts = workers <= 1 ? 1 : std::max(1, std::min(4 * workers, count / 512));
    const auto edge = [&](int r) {
        return r == parts ? count
                          : static_cast<int>(static_cast<long long>(count) * r / parts) / 8 * 8;
    };
    run_pieces(parts, workers, [&](int, int r) {
        if (edge(r) < edge(r + 1)) move(edge(r), edge(r + 1));
    });
}

}  // namespace kernels
