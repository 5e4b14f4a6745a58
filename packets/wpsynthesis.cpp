#include <cstddef>

#include "kernels/arrays.h"
#include "kernels/filters.h"
#include "kernels/lanes.h"
#include "packets/packet_table.h"

namespace packets {
namespace {

using kernels::kLanes;

// The low-pass and high-pass children of block i: low first for even i, high first for odd.
const double* low_child(const double* level, int i, int half) { return level + (2 * i + i % 2) * half; }
const double* high_child(const double* level, int i, int half) { return level + (2 * i + 1 - i % 2) * half; }

// Block i of b values rebuilt from its own entries and its two children in out. Both children lie
// in the rows of block i; they are upsampled before those rows are overwritten.
void merge_block(double* out, const double* column, int i, int b, const double* hpf,
                 const double* lpf, int m, double* lo, double* hi)
{
    const int half = b / 2;
    kernels::uplo(low_child(out, i, half), half, lpf, m, lo);
    kernels::uphi(high_child(out, i, half), half, hpf, m, hi);
    const double* own = column + i * b;
    double* rows = out + i * b;
    for (int j = 0; j < b; ++j) rows[j] = own[j] + lo[j] + hi[j];
}

// The same for blocks i .. i+7 at once, in lanes: 24 b values of scratch.
void merge_eight(double* out, const double* column, int i, int b, const double* hpf,
                 const double* lpf, int m, double* scratch)
{
    const int half = b / 2;
    double* low = scratch;
    double* high = low + kLanes * half;
    double* lo = high + kLanes * half;
    double* hi = lo + kLanes * b;
    const double* in[kLanes];
    for (int k = 0; k < kLanes; ++k) in[k] = low_child(out, i + k, half);
    kernels::gather_lanes(in, half, low);
    for (int k = 0; k < kLanes; ++k) in[k] = high_child(out, i + k, half);
    kernels::gather_lanes(in, half, high);
    kernels::uplo_lanes(low, half, lpf, m, lo);
    kernels::uphi_lanes(high, half, hpf, m, hi);
    for (int k = 0; k < kLanes; ++k) {
        const double* own = column + (i + k) * b;
        double* rows = out + (i + k) * b;
        for (int j = 0; j < b; ++j) rows[j] = own[j] + lo[kLanes * j + k] + hi[kLanes * j + k];
    }
}

}  // namespace

void wpsynthesis(double* out, int n, int D, const double* hpf, const double* lpf, int m,
                 const double* table, double* scratch)
{
    kernels::copydouble(table + static_cast<std::ptrdiff_t>(D) * n, out, n);
    if (D < 1) return;
    for (int d = D - 1, blocks = 1 << (D - 1), b = n >> (D - 1); d >= 0; --d, blocks /= 2, b *= 2) {
        const double* column = table + static_cast<std::ptrdiff_t>(d) * n;
        // Eight or more blocks (so b <= n/8) go through the lanes; the last levels block by block.
        if (blocks >= kLanes) {
            for (int i = 0; i < blocks; i += kLanes) merge_eight(out, column, i, b, hpf, lpf, m, scratch);
        } else {
            for (int i = 0; i < blocks; ++i)
                merge_block(out, column, i, b, hpf, lpf, m, scratch + n, scratch + 2 * static_cast<std::ptrdiff_t>(n));
        }
    }
}

}  // namespace packets
