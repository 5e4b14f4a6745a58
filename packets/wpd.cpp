#include <algorithm>
#include <cstddef>
#include <utility>

#include "kernels/arrays.h"
#include "kernels/filters.h"
#include "kernels/lanes.h"
#include "kernels/parallel.h"
#include "kernels/vec4.h"
#include "packets/packet_table.h"

namespace packets {
namespace {

using kernels::kInterleave;
using kernels::load4;
using kernels::splat4;
using kernels::store4;
using kernels::vec4;

// Offsets of the low-pass and high-pass children of block j, in units of a child's length:
// low first for even j, high first for odd.
int low_child(int j) { return 2 * j + j % 2; }
int high_child(int j) { return 2 * j + 1 - j % 2; }

// Ranges of outputs of one stage handed to separate workers: `parts` ranges of about equal
// length covering 0 .. count-1; one range when the call runs serially.
struct Ranges {
    int count;
    int parts;
    int begin(int r) const { return static_cast<int>(static_cast<long long>(count) * r / parts); }
    int end(int r) const { return begin(r + 1); }
};

// Enough ranges per stage for every worker to have several, none shorter than 64 outputs.
Ranges ranges_for(int count, int stages, int workers)
{
    if (workers <= 1) return {count, 1};
    const int wanted = (4 * workers + stages - 1) / stages;
    return {count, std::max(1, std::min(wanted, count / 64))};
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
    kernels::run_pieces(parts, workers, [&](int, int r) {
        if (edge(r) < edge(r + 1)) move(edge(r), edge(r + 1));
    });
}

// Whether the blocks of a level, `blocks` of b values each, are split by split_block, whose
// vector loop then covers most outputs: short filters at every level of large blocks, up to 8
// taps at levels 0 .. 2. Longer filters and smaller blocks take the segment and lane stages,
// faster there. Written with b / 16 so that no tap count m >= 0 wraps.
constexpr bool splits_directly(int blocks, int b, int m)
{
    return b >= 16 && m <= b / 16 && (m <= 4 || (m <= 8 && blocks < kInterleave));
}

// Outputs first .. last-1 of the two children of block x of b values (b even):
//   lo[i] = sum_j lpf[j] x[(2i + j) mod b],  hi[i] = sum_j hpf[j] x[(2i + 1 - j) mod b],
// each summed from 0.0 over j in increasing order, as downlo and downhi do.
void split_block(const double* x, int b, const double* hpf, const double* lpf, int m, int first,
                 int last, double* lo, double* hi)
{
    const int half = b / 2;
    const auto scalar = [&](int i) {
        double s = 0.0;
        for (int j = 0, k = 2 * i; j < m; ++j) {
            s += lpf[j] * x[k];
            if (++k == b) k = 0;
        }
        lo[i] = s;
        double t = 0.0;
        for (int j = 0, k = 2 * i + 1; j < m; ++j) {
            t += hpf[j] * x[k];
            if (--k < 0) k += b;
        }
        hi[i] = t;
    };
    // Taps 2k and 2k + 1 meet pair i + k in lo and pair i - k in hi, k <= reach.
    const int reach = m > 0 ? (m - 1) / 2 : 0;
    const int begin = std::clamp(reach, first, last);
    const int end = std::clamp(half - reach, begin, last);  // pairs i - reach .. i + reach inside
    int i = first;
    for (; i < begin; ++i) scalar(i);
    // Eight outputs of each child: the pairs from 2(i + k) on, split by parity into vectors.
    for (; i + 8 <= end; i += 8) {
        vec4 l[2] = {}, h[2] = {};
        for (int k = 0; 2 * k < m; ++k) {
            const vec4 c0 = splat4(lpf[2 * k]);
            const vec4 c1 = splat4(2 * k + 1 < m ? lpf[2 * k + 1] : 0.0);
            for (int w = 0; w < 2; ++w) {
                const double* p = x + 2 * (i + k) + 8 * w;
                const vec4 u = load4(p), v = load4(p + 4);
                l[w] += c0 * __builtin_shufflevector(u, v, 0, 2, 4, 6);
                if (2 * k + 1 < m) l[w] += c1 * __builtin_shufflevector(u, v, 1, 3, 5, 7);
            }
        }
        for (int k = 0; 2 * k < m; ++k) {
            const vec4 c0 = splat4(hpf[2 * k]);
            const vec4 c1 = splat4(2 * k + 1 < m ? hpf[2 * k + 1] : 0.0);
            for (int w = 0; w < 2; ++w) {
                const double* p = x + 2 * (i - k) + 8 * w;
                const vec4 u = load4(p), v = load4(p + 4);
                h[w] += c0 * __builtin_shufflevector(u, v, 1, 3, 5, 7);
                if (2 * k + 1 < m) h[w] += c1 * __builtin_shufflevector(u, v, 0, 2, 4, 6);
            }
        }
        for (int w = 0; w < 2; ++w) {
            store4(lo + i + 4 * w, l[w]);
            store4(hi + i + 4 * w, h[w]);
        }
    }
    for (; i < last; ++i) scalar(i);
}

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
        split_block(parent + static_cast<std::ptrdiff_t>(j) * b, b, hpf, lpf, m, r.begin(part),
                    r.end(part), children + static_cast<std::ptrdiff_t>(low_child(j)) * half,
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
    split_block(table + static_cast<std::ptrdiff_t>(d) * n + static_cast<std::ptrdiff_t>(j) * b, b,
                hpf, lpf, m, 0, half, children + static_cast<std::ptrdiff_t>(low_child(j)) * half,
                children + static_cast<std::ptrdiff_t>(high_child(j)) * half);
    if (d + 1 == D) return;
    split_subtree(table, n, d + 1, D, 2 * j, half, hpf, lpf, m);
    split_subtree(table, n, d + 1, D, 2 * j + 1, half, hpf, lpf, m);
}

// Blocks a level must have before its subtrees are handed out whole, so that the workers, each
// taking the next subtree not yet taken, end close together.
int subtrees_wanted(int workers) { return workers; }

}  // namespace

void wpd(const double* x, int n, int D, const double* hpf, const double* lpf, int m, double* table,
         double* scratch)
{
    // Each level is about n m multiply-adds and a few passes over n values, in stages and moves
    // whose outputs are independent.
    const int workers =
        kernels::workers_for(kernels::thread_count(), static_cast<double>(n) * (m + 4));
    // Column 0 is x. When level 0 is split directly, it reads x and copies it in the same pass.
    const bool copy_while_splitting = workers > 1 && D > 0 && splits_directly(1, n, m);
    if (!copy_while_splitting) {
        in_ranges(n, workers, [&](int begin, int end) {
            kernels::copydouble(x + begin, table + begin, end - begin);
        });
    }
    // Levels of large blocks, and levels 0 .. 2 (fewer than eight blocks), are split one level
    // at a time. A parent and its children sit in different columns, so the stages read the
    // parent in place and write the children straight into the next column.
    int d = 0;
    for (int blocks = 1, b = n; d < D && (blocks < kInterleave || splits_directly(blocks, b, m));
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
