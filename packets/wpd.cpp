#include <cstddef>

#include "kernels/arrays.h"
#include "kernels/filters.h"
#include "kernels/lanes.h"
#include "packets/packet_table.h"

namespace packets {
namespace {

using kernels::kLanes;

// Rows of the low-pass and high-pass children of block j: low first for even j, high first for odd.
double* low_child(double* children, int j, int half) { return children + (2 * j + j % 2) * half; }
double* high_child(double* children, int j, int half) { return children + (2 * j + 1 - j % 2) * half; }

// Splits parent blocks j .. j+7 of b values at once, in lanes: 16 b values of scratch.
void split_eight(const double* parent, double* children, int j, int b, const double* hpf,
                 const double* lpf, int m, double* scratch)
{
    const int half = b / 2;
    double* lanes = scratch;
    double* lo = lanes + kLanes * b;
    double* hi = lo + kLanes * half;
    const double* in[kLanes];
    for (int k = 0; k < kLanes; ++k) in[k] = parent + (j + k) * b;
    kernels::gather_lanes(in, b, lanes);
    kernels::downlo_lanes(lanes, b, lpf, m, 0, lo);
    kernels::downhi_lanes(lanes, b, hpf, m, 0, hi);
    double* low[kLanes];
    double* high[kLanes];
    for (int k = 0; k < kLanes; ++k) {
        low[k] = low_child(children, j + k, half);
        high[k] = high_child(children, j + k, half);
    }
    kernels::scatter_lanes(lo, half, low);
    kernels::scatter_lanes(hi, half, high);
}

}  // namespace

void wpd(const double* x, int n, int D, const double* hpf, const double* lpf, int m, double* table,
         double* scratch)
{
    kernels::copydouble(x, table, n);
    for (int d = 0, blocks = 1, b = n; d < D; ++d, blocks *= 2, b /= 2) {
        const int half = b / 2;
        // A parent and its children sit in different columns, so the stages read the parent in
        // place and write the children straight into the next column.
        const double* parent = table + static_cast<std::ptrdiff_t>(d) * n;
        double* children = table + static_cast<std::ptrdiff_t>(d + 1) * n;
        if (blocks >= kLanes) {
            for (int j = 0; j < blocks; j += kLanes) split_eight(parent, children, j, b, hpf, lpf, m, scratch);
        } else {
            for (int j = 0; j < blocks; ++j) {
                kernels::downlo(parent + j * b, b, lpf, m, low_child(children, j, half));
                kernels::downhi(parent + j * b, b, hpf, m, high_child(children, j, half));
            }
        }
    }
}

}  // namespace packets
