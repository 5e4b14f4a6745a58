#include <cstddef>
#include <utility>

#include "kernels/arrays.h"
#include "kernels/filters.h"
#include "kernels/lanes.h"
#include "packets/packet_table.h"

namespace packets {
namespace {

using kernels::kInterleave;

// Offsets of the low-pass and high-pass children of block j, in units of a child's length:
// low first for even j, high first for odd.
int low_child(int j) { return 2 * j + j % 2; }
int high_child(int j) { return 2 * j + 1 - j % 2; }

// Splits parent block j of b values with its eight segments side by side, for blocks of at least
// 16 m values: 3 b values of scratch.
void split_segments(const double* parent, double* children, int j, int b, const double* hpf,
                    const double* lpf, int m, double* scratch)
{
    const int half = b / 2;
    const int count = b / (2 * kInterleave);  // outputs per segment
    double* lanes = scratch;
    double* lo = scratch + b + 2 * kInterleave * m;
    double* hi = lo + half;
    kernels::segments_to_lanes(parent + j * b, b, m, lanes);
    kernels::downlo_segments(lanes, m, count, lpf, m, lo);
    kernels::downhi_segments(lanes, m, count, hpf, m, hi);
    kernels::from_lanes(lo, count, children + low_child(j) * half);
    kernels::from_lanes(hi, count, children + high_child(j) * half);
}

}  // namespace

void wpd(const double* x, int n, int D, const double* hpf, const double* lpf, int m, double* table,
         double* scratch)
{
    kernels::copydouble(x, table, n);
    // Levels 0 .. 2 hold fewer than eight blocks and are split one block at a time. A parent and
    // its children sit in different columns, so the stages read the parent in place and write the
    // children straight into the next column.
    int d = 0;
    for (int blocks = 1, b = n; d < D && blocks < kInterleave; ++d, blocks *= 2, b /= 2) {
        const double* parent = table + static_cast<std::ptrdiff_t>(d) * n;
        double* children = table + static_cast<std::ptrdiff_t>(d + 1) * n;
        for (int j = 0; j < blocks; ++j) {
            if (kernels::splits_in_segments(b, m)) {
                split_segments(parent, children, j, b, hpf, lpf, m, scratch);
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
    kernels::to_lanes(table + static_cast<std::ptrdiff_t>(d) * n, q, now);
    for (int b = q; d < D; ++d, b /= 2) {
        const int half = b / 2;
        for (int j = 0, start = 0; start < kInterleave * q; ++j, start += kInterleave * b) {
            // Lane blocks j of level 4 and deeper are blocks j + (2^d / 8) lane of the level, of
            // the same parity as j; the lane blocks of level 3 are its blocks 0 .. 7, one per lane.
            const int low = low_child(j) - 2 * j;  // 0 or 1: which child comes first
            kernels::downlo_lanes(now + start, b, lpf, m, 0, next + start + kInterleave * low * half);
            kernels::downhi_lanes(now + start, b, hpf, m, 0, next + start + kInterleave * (1 - low) * half);
        }
        if (d == 3) {
            // Odd blocks of level 3 put the high-pass child first.
            for (int k = 0; k < half; ++k)
                for (int lane = 1; lane < kInterleave; lane += 2)
                    std::swap(next[kInterleave * k + lane], next[kInterleave * (k + half) + lane]);
        }
        kernels::from_lanes(next, q, table + static_cast<std::ptrdiff_t>(d + 1) * n);
        std::swap(now, next);
    }
}

}  // namespace packets
