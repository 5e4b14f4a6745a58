#include <algorithm>
#include <cstddef>
#include <utility>

#include "kernels/arrays.h"
#include "kernels/filters.h"
#include "kernels/lanes.h"
#include "kernels/parallel.h"
#include "packets/packet_table.h"

namespace packets {
namespace {

using kernels::kInterleave;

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

}  // namespace

void wpd(const double* x, int n, int D, const double* hpf, const double* lpf, int m, double* table,
         double* scratch)
{
    // Each level is about n m multiply-adds and a few passes over n values, in stages and moves
    // whose outputs are independent.
    const int workers =
        kernels::workers_for(kernels::thread_count(), static_cast<double>(n) * (m + 4));
    in_ranges(n, workers, [&](int begin, int end) {
        kernels::copydouble(x + begin, table + begin, end - begin);
    });
    // Levels 0 .. 2 hold fewer than eight blocks and are split one block at a time. A parent and
    // its children sit in different columns, so the stages read the parent in place and write the
    // children straight into the next column.
    int d = 0;
    for (int blocks = 1, b = n; d < D && blocks < kInterleave; ++d, blocks *= 2, b /= 2) {
        const double* parent = table + static_cast<std::ptrdiff_t>(d) * n;
        double* children = table + static_cast<std::ptrdiff_t>(d + 1) * n;
        for (int j = 0; j < blocks; ++j) {
            if (kernels::splits_in_segments(b, m)) {
                split_segments(parent, children, j, b, hpf, lpf, m, scratch, workers);
            } else {
                kernels::downlo(parent + j * b, b, lpf, m, children + low_child(j) * (b / 2));
                kernels::downhi(parent + j * b, b, hpf, m, children + high_child(j) * (b / 2));
            }
        }
    }
    if (d >= D) return;

    // From level 3 on every block descends from one of its eight blocks, and the eight subtrees
    // are split side by side: lane b holds rows b q .. b q + q - 1 of every column. A level stays
    // in lanes for the next split and leaves them once for its column of the table.
    const int q = n / kInterleave;
    double* now = scratch;
    double* next = scratch + n;
    in_ranges(q, workers, [&](int begin, int end) {
        kernels::to_lanes_part(table + static_cast<std::ptrdiff_t>(d) * n, q, begin, end, now);
    });
    for (int b = q; d < D; ++d, b /= 2) {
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
