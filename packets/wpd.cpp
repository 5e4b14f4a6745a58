#include <algorithm>
#include <cstddef>
#include <utility>

#include "kernels/arrays.h"
#include "kernels/direct_split.h"
#include "kernels/filters.h"
#include "kernels/lanes.h"
#include "kernels/parallel.h"
#include "kernels/work_ranges.h"
#include "packets/packet_table.h"

namespace packets {
namespace {

using kernels::in_ranges;
using kernels::kInterleave;
using kernels::Ranges;
using kernels::ranges_for;
using kernels::splits_directly;

// Offsets of the low-pass and high-pass children of block j, in units of a child's length:
// low first for even j, high first for odd.
int low_child(int j) { return 2 * j + j % 2; }
int high_child(int j) { return 2 * j + 1 - j % 2; }

// Splits the blocks of one level of b values each, parent column into children column, in
// ranges of outputs of each block on the workers. With copy set, each range also copies the
// parent rows of its outputs there, so that a copy of the parent is made in the same pass.
void split_level(const double* parent, double* children, int blocks, int b, const double* hpf,
                 const double* lpf, int m, int workers, double* copy = nullptr)
{
    const int half = b / 2;
    const Ranges r = ranges_for(half, blocks, workers);
    kernels::run_pieces(blocks * r.parts, workers, [&](int, int piece) {
        const int j = piece / r.parts, part = piece % r.parts;
        if (copy) {
            const std::ptrdiff_t first = static_cast<std::ptrdiff_t>(j) * b + 2 * r.begin(part);
            kernels::copydouble(parent + first, copy + first, 2 * (r.end(part) - r.begin(part)));
        }
        kernels::split_block<0>(parent + static_cast<std::ptrdiff_t>(j) * b, b, hpf, lpf, m,
                                r.begin(part), r.end(part),
                                children + static_cast<std::ptrdiff_t>(low_child(j)) * half,
                                children + static_cast<std::ptrdiff_t>(high_child(j)) * half);
    });
}

// Splits parent block j of b values with its eight segments side by side, for blocks of at least
// 16 m values: 3 b values of scratch. The two stages run in ranges of outputs on the workers.
void split_segments(const double* parent, double* children, int j, int b, const double* hpf,
                    const double* lpf, int m, double* scratch, int workers)
{
    const int half = b / 2;
    const int count = b / (2 * kInterleave);  // outputs per segment
    double* lanes = scratch;
    double* lo = scratch + b + 2 * kInterleave * m;
    double* hi = lo + half;
    in_ranges(b / kInterleave + 2 * m, workers, [&](int begin, int end) {
        kernels::segments_to_lanes_part(parent + j * b, b, m, begin, end, lanes);
    });
    const Ranges r = ranges_for(count, 2, workers);
    kernels::run_pieces(2 * r.parts, workers, [&](int, int piece) {
        const int part = piece / 2, first = r.begin(part), size = r.end(part) - first;
        if (piece % 2 == 0)
            kernels::downlo_segments(lanes, m + 2 * first, size, lpf, m, lo + kInterleave * first);
        else
            kernels::downhi_segments(lanes, m + 2 * first, size, hpf, m, hi + kInterleave * first);
    });
    in_ranges(count, workers, [&](int begin, int end) {
        kernels::from_lanes_part(lo, count, begin, end, children + low_child(j) * half);
        kernels::from_lanes_part(hi, count, begin, end, children + high_child(j) * half);
    });
}

// Splits block j of level d (b values) and then, depth first, every block beneath it down to
// level D, all by split_block: the blocks of one subtree occupy rows j b .. (j + 1) b - 1 of every
// deeper column, so each split reads what the one before it wrote while it is still in cache.
void split_subtree(double* table, int n, int d, int D, int j, int b, const double* hpf,
                   const double* lpf, int m)
{
    const int half = b / 2;
    double* children = table + static_cast<std::ptrdiff_t>(d + 1) * n;
    kernels::split_block<0>(
        table + static_cast<std::ptrdiff_t>(d) * n + static_cast<std::ptrdiff_t>(j) * b, b, hpf,
        lpf, m, 0, half, children + static_cast<std::ptrdiff_t>(low_child(j)) * half,
        children + static_cast<std::ptrdiff_t>(high_child(j)) * half);
    if (d + 1 == D) return;
    split_subtree(table, n, d + 1, D, 2 * j, half, hpf, lpf, m);
    split_subtree(table, n, d + 1, D, 2 * j + 1, half, hpf, lpf, m);
}

// Blocks a level must have before its subtrees are handed out whole, so that the workers, each
// taking the next subtree not yet taken, end close together.
int subtrees_wanted(int workers) { return 4 * workers; }

// The levels above the first with a block for every worker, 0 .. L-1, when all of them are split
// directly and L <= D; else 0.
int tiled_levels(int n, int D, int m, int workers)
{
    if (workers <= 1) return 0;
    int L = 0;
    while ((1 << L) < subtrees_wanted(workers) && L < D) ++L;
    for (int l = 0; l < L; ++l)
        if (!splits_directly(1 << l, n >> l, m)) return 0;
    return L;
}

// Columns 0 .. L of the table, in tiles: tile t covers rows e_t .. e_{t+1} - 1 of every block of
// level L, and the rows 2^(L-l) times those of every block of level l < L. A tile carries a window
// of each block, its rows and a halo on either side, from x through every level at once in
// scratch of its own, so levels 1 .. L are made in one pass over x instead of L passes over the
// table; the halo, recomputed by each tile that needs it, shrinks by the filter's reach at every
// level and ends at level L. Each value is split_block's sum over the same parent values, so the
// bytes are those of a level-by-level run whatever the tiles.
void split_tiles(const double* x, int n, int L, const double* hpf, const double* lpf, int m,
                 double* table, double* scratch, int workers)
{
    const int reach = m > 0 ? (m - 1) / 2 : 0;
    const int rows = n >> L;  // of a block of level L
    // Tiles: a whole number per worker, up to six, so that they end together and a worker held up
    // holds up little; each of at least 192 rows of a block of level L where the signal allows
    // (shorter ones pay more for their halos).
    int T = workers;
    while (T + workers <= rows / 192 && T < 6 * workers) T += workers;
    T = std::min(T, rows / 8);
    // Tile edges on multiples of 8 rows, and halos of levels 1 .. L on multiples of 4, give every
    // window a multiple of 8 values: split_block then makes all its outputs in vectors, and the
    // pieces a tile streams out are whole cache lines of an aligned table.
    const auto edge = [&](int t) {
        return t == T ? rows : static_cast<int>(static_cast<long long>(rows) * t / T) / 8 * 8;
    };
    int widest = 0;  // rows of the widest tile at level L
    for (int t = 0; t < T; ++t) widest = std::max(widest, edge(t + 1) - edge(t));
    // A child's window needs 2 halo[l + 1] + 2 reach values of its parent's halo; the parent's
    // first `trim[l]` values beyond those, on either side, are left unread.
    int halo[32], trim[32];
    halo[L] = 0;
    for (int l = L - 1; l >= 0; --l) {
        const int needed = 2 * halo[l + 1] + 2 * reach;
        halo[l] = l == 0 ? needed : (needed + 3) / 4 * 4;
        trim[l] = halo[l] - needed;
    }
    // A window of level l fills a slot with `reach` values of room in front: split_block writes
    // outputs reach .. of the next level's windows, the ones whose reads stay inside.
    const auto slot = [&](int l) {
        return static_cast<std::size_t>((widest << (L - l)) + 2 * halo[l] + reach);
    };
    std::size_t area[2] = {0, 0};  // the windows of the even and of the odd levels
    for (int l = 0; l <= L; ++l)
        area[l % 2] = std::max(area[l % 2], (std::size_t{1} << l) * slot(l));
    // Each worker's windows lie side by side in the caller's first 3 n values of scratch where
    // they fit, which saves allocating and first touching them on every call.
    const std::size_t each = area[0] + area[1];
    const bool side_by_side = each * workers <= 3 * static_cast<std::size_t>(n);
    const kernels::WorkerScratch more(side_by_side ? 1 : workers, each);
    kernels::run_pieces(T, workers, [&](int worker, int t) {
        double* mine = side_by_side ? scratch + worker * each : more.of(worker, scratch);
        double* windows[2] = {mine, mine + area[0]};
        const int begin = edge(t), width = edge(t + 1) - begin;  // rows at level L
        // Length of a window of level l: its rows and the halo on both sides.
        const auto length = [&](int l) { return (width << (L - l)) + 2 * halo[l]; };
        const int first = begin << L;
        kernels::streamdouble(x + first, table + first, width << L);
        double* window = windows[0] + reach;
        for (int k = 0, p = first - halo[0]; k < length(0); ++k, ++p)
            window[k] = x[p < 0 ? p + n : p >= n ? p - n : p];
        for (int l = 0; l < L; ++l) {
            const int half = (n >> l) / 2, core = width << (L - l - 1);
            double* column = table + static_cast<std::ptrdiff_t>(l + 1) * n;
            const std::ptrdiff_t at = static_cast<std::ptrdiff_t>(begin) << (L - l - 1);
            for (int j = 0; j < (1 << l); ++j) {
                const double* parent = windows[l % 2] + j * slot(l) + reach + trim[l];
                double* lo = windows[(l + 1) % 2] + low_child(j) * slot(l + 1);
                double* hi = windows[(l + 1) % 2] + high_child(j) * slot(l + 1);
                kernels::split_block<0>(parent, length(l) - 2 * trim[l], hpf, lpf, m, reach,
                                        reach + length(l + 1), lo, hi);
                kernels::streamdouble(
                    lo + reach + halo[l + 1],
                    column + static_cast<std::ptrdiff_t>(low_child(j)) * half + at, core);
                kernels::streamdouble(
                    hi + reach + halo[l + 1],
                    column + static_cast<std::ptrdiff_t>(high_child(j)) * half + at, core);
            }
        }
        kernels::stream_fence();
    });
}

}  // namespace

void wpd(const double* x, int n, int D, const double* hpf, const double* lpf, int m, double* table,
         double* scratch)
{
    // Each level is about n m multiply-adds and a few passes over n values, in stages and moves
    // whose outputs are independent. The levels split directly go in tiles and subtrees, two or
    // three handovers to the workers in all, so their work counts whole; every deeper level
    // takes a few handovers of its own.
    int direct = 0;
    while (direct < D && splits_directly(kInterleave, n >> direct, m)) ++direct;
    const int workers = kernels::workers_for(
        kernels::thread_count(), static_cast<double>(n) * (m + 4) * std::max(direct, 1));
    // With fewer blocks than workers at the top, the top levels go in tiles.
    const int tiled = tiled_levels(n, D, m, workers);
    if (tiled > 0) split_tiles(x, n, tiled, hpf, lpf, m, table, scratch, workers);
    // Column 0 is x. When level 0 is split directly, it reads x and copies it in the same pass.
    const bool copy_while_splitting =
        tiled == 0 && workers > 1 && D > 0 && splits_directly(1, n, m);
    if (tiled == 0 && !copy_while_splitting) {
        in_ranges(n, workers, [&](int begin, int end) {
            kernels::copydouble(x + begin, table + begin, end - begin);
        });
    }
    // Levels of large blocks, and levels 0 .. 2 (fewer than eight blocks), are split one level
    // at a time. A parent and its children sit in different columns, so the stages read the
    // parent in place and write the children straight into the next column.
    int d = tiled;
    for (int blocks = 1 << d, b = n >> d;
         d < D && (blocks < kInterleave || splits_directly(blocks, b, m));
         ++d, blocks *= 2, b /= 2) {
        const double* parent = table + static_cast<std::ptrdiff_t>(d) * n;
        double* children = table + static_cast<std::ptrdiff_t>(d + 1) * n;
        if (workers > 1 && blocks >= subtrees_wanted(workers) && splits_directly(blocks, b, m)) {
            // Enough blocks for every worker: each takes whole subtrees down to the last level
            // split directly, so a subtree's deeper levels are computed while its data is in
            // cache instead of one level of the whole table at a time through memory.
            int last = d + 1;  // the level after the last one split directly
            for (int c = 2 * blocks, w = b / 2; last < D && splits_directly(c, w, m);
                 ++last, c *= 2, w /= 2) {
            }
            kernels::run_pieces(blocks, workers, [&](int, int j) {
                split_subtree(table, n, d, last, j, b, hpf, lpf, m);
            });
            // Level `last` has at least eight blocks and is not split directly: it goes on below.
            d = last;
            break;
        }
        if (d == 0 && copy_while_splitting) {
            split_level(x, children, 1, n, hpf, lpf, m, workers, table);
        } else if (splits_directly(blocks, b, m)) {
            split_level(parent, children, blocks, b, hpf, lpf, m, workers);
        } else if (kernels::splits_in_segments(b, m)) {
            for (int j = 0; j < blocks; ++j)
                split_segments(parent, children, j, b, hpf, lpf, m, scratch, workers);
        } else {
            for (int j = 0; j < blocks; ++j) {
                kernels::downlo(parent + j * b, b, lpf, m, children + low_child(j) * (b / 2));
                kernels::downhi(parent + j * b, b, hpf, m, children + high_child(j) * (b / 2));
            }
        }
    }
    if (d >= D) return;

    // From the first level of small blocks on (level 3 or deeper) every block descends from one
    // of the eight blocks of level 3, and the eight subtrees are split side by side: lane b holds
    // rows b q .. b q + q - 1 of every column. A level stays in lanes for the next split and leaves
    // them once for its column of the table.
    const int q = n / kInterleave;
    double* now = scratch;
    double* next = scratch + n;
    in_ranges(q, workers, [&](int begin, int end) {
        kernels::to_lanes_part(table + static_cast<std::ptrdiff_t>(d) * n, q, begin, end, now);
    });
    for (int b = n >> d; d < D; ++d, b /= 2) {
        const int half = b / 2;
        // Lane block j of the level covers lanes positions start = 8 j b .. 8 (j + 1) b - 1.
        const int groups = q / b;
        const Ranges r = ranges_for(half, 2 * groups, workers);
        kernels::run_pieces(2 * groups * r.parts, workers, [&](int, int piece) {
            const int j = piece / (2 * r.parts), part = piece / 2 % r.parts,
                      start = kInterleave * b * j;
            // Lane blocks j of level 4 and deeper are blocks j + (2^d / 8) lane of the level, of
            // the same parity as j; the lane blocks of level 3 are its blocks 0 .. 7, one per lane.
            const int low = low_child(j) - 2 * j;  // 0 or 1: which child comes first
            if (piece % 2 == 0)
                kernels::downlo_lanes_part(now + start, b, lpf, m, 0, r.begin(part), r.end(part),
                                           next + start + kInterleave * low * half);
            else
                kernels::downhi_lanes_part(now + start, b, hpf, m, 0, r.begin(part), r.end(part),
                                           next + start + kInterleave * (1 - low) * half);
        });
        if (d == 3) {
            // Odd blocks of level 3 put the high-pass child first.
            in_ranges(half, workers, [&](int begin, int end) {
                for (int k = begin; k < end; ++k)
                    for (int lane = 1; lane < kInterleave; lane += 2)
                        std::swap(next[kInterleave * k + lane],
                                  next[kInterleave * (k + half) + lane]);
            });
        }
        in_ranges(q, workers, [&](int begin, int end) {
            kernels::from_lanes_part(next, q, begin, end,
                                     table + static_cast<std::ptrdiff_t>(d + 1) * n);
        });
        std::swap(now, next);
    }
}

}  // namespace packets
