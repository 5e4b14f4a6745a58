#include <cstddef>
#include <utility>

#include "kernels/arrays.h"
#include "kernels/filters.h"
#include "kernels/lanes.h"
#include "packets/packet_table.h"

namespace packets {
namespace {

using kernels::kInterleave;

// Offsets of the low-pass and high-pass children of block i, in units of a child's length:
// low first for even i, high first for odd.
int low_child(int i) { return 2 * i + i % 2; }
int high_child(int i) { return 2 * i + 1 - i % 2; }

// Block i of b values rebuilt from its own entries and its two children in out. Both children lie
// in the rows of block i; they are upsampled before those rows are overwritten.
void merge_block(double* out, const double* column, int i, int b, const double* hpf,
                 const double* lpf, int m, double* lo, double* hi)
{
    const int half = b / 2;
    kernels::uplo(out + low_child(i) * half, half, lpf, m, lo);
    kernels::uphi(out + high_child(i) * half, half, hpf, m, hi);
    const double* own = column + i * b;
    double* rows = out + i * b;
    for (int j = 0; j < b; ++j) rows[j] = own[j] + lo[j] + hi[j];
}

// The same with the block's eight segments side by side, for blocks of at least 16 (m + 1)
// values: 3 b values of scratch. The block's own entries start the sums.
void merge_segments(double* out, const double* column, int i, int b, const double* hpf,
                    const double* lpf, int m, double* scratch)
{
    const int half = b / 2;
    const int count = half / kInterleave;  // inputs per segment and child
    const int pad = (m + 1) / 2;
    double* low = scratch;
    double* high = low + kInterleave * (count + 2 * pad);
    double* sum = high + kInterleave * (count + 2 * pad);
    kernels::segments_to_lanes(out + low_child(i) * half, half, pad, low);
    kernels::segments_to_lanes(out + high_child(i) * half, half, pad, high);
    kernels::to_lanes(column + i * b, b / kInterleave, sum);
    kernels::uplo_segments(low, pad, count, lpf, m, 0, true, sum);
    kernels::uphi_segments(high, pad, count, hpf, m, 0, true, sum);
    kernels::from_lanes(sum, b / kInterleave, out + i * b);
}

}  // namespace

void wpsynthesis(double* out, int n, int D, const double* hpf, const double* lpf, int m,
                 const double* table, double* scratch)
{
    int d = D - 1;
    if (d >= 3) {
        // Levels 3 and deeper: the eight subtrees under the blocks of level 3 are merged side by
        // side, lane b holding rows b q .. b q + q - 1 of every column. The deepest column enters
        // the lanes once, and the partial sums stay there until level 3 is done.
        const int q = n / kInterleave;
        double* now = scratch;
        double* next = scratch + n;
        kernels::to_lanes(table + static_cast<std::ptrdiff_t>(D) * n, q, now);
        for (int b = n >> d; d >= 3; --d, b *= 2) {
            const int half = b / 2;
            if (d == 3) {
                // Odd blocks of level 3 hold the high-pass child first: swap it behind.
                for (int k = 0; k < half; ++k)
                    for (int lane = 1; lane < kInterleave; lane += 2)
                        std::swap(now[kInterleave * k + lane], now[kInterleave * (k + half) + lane]);
            }
            // The level's own entries enter the lanes first, then each block adds its children.
            kernels::to_lanes(table + static_cast<std::ptrdiff_t>(d) * n, q, next);
            for (int i = 0, start = 0; start < kInterleave * q; ++i, start += kInterleave * b) {
                // Lane blocks i of level 4 and deeper have the parity of their blocks of the level.
                const int low = d == 3 ? 0 : low_child(i) - 2 * i;
                double* sum = next + start;
                kernels::uplo_add_lanes(now + start + kInterleave * low * half, half, lpf, m, 0, sum);
                kernels::uphi_add_lanes(now + start + kInterleave * (1 - low) * half, half, hpf, m, 0, sum);
            }
            std::swap(now, next);
        }
        kernels::from_lanes(now, q, out);
    } else {
        kernels::copydouble(table + static_cast<std::ptrdiff_t>(D) * n, out, n);
    }
    // Levels 2 .. 0 hold fewer than eight blocks and are merged one block at a time.
    double* lo = scratch + n;
    double* hi = scratch + 2 * static_cast<std::ptrdiff_t>(n);
    for (; d >= 0; --d) {
        const double* column = table + static_cast<std::ptrdiff_t>(d) * n;
        const int blocks = 1 << d, b = n >> d;
        for (int i = 0; i < blocks; ++i) {
            if (kernels::merges_in_segments(b, m)) merge_segments(out, column, i, b, hpf, lpf, m, scratch);
            else merge_block(out, column, i, b, hpf, lpf, m, lo, hi);
        }
    }
}

}  // namespace packets
