#include <cstddef>

#include "kernels/arrays.h"
#include "kernels/filters.h"
#include "packets/packet_table.h"

namespace packets {

void wpsynthesis(double* out, int n, int D, const double* hpf, const double* lpf, int m,
                 const double* table, double* scratch)
{
    double* lo = scratch + n;
    double* hi = scratch + 2 * static_cast<std::ptrdiff_t>(n);
    kernels::copydouble(table + static_cast<std::ptrdiff_t>(D) * n, out, n);
    if (D < 1) return;
    for (int d = D - 1, blocks = 1 << (D - 1), b = n >> (D - 1); d >= 0; --d, blocks /= 2, b *= 2) {
        const int half = b / 2;
        const double* column = table + static_cast<std::ptrdiff_t>(d) * n;
        for (int i = 0; i < blocks; ++i) {
            const int toggle = i % 2;
            // Both children lie in the rows of block i; they are upsampled before those rows are
            // overwritten.
            kernels::uplo(out + (2 * i + toggle) * half, half, lpf, m, lo);
            kernels::uphi(out + (2 * i + 1 - toggle) * half, half, hpf, m, hi);
            const double* own = column + i * b;
            double* rows = out + i * b;
            for (int j = 0; j < b; ++j) rows[j] = own[j] + lo[j] + hi[j];
        }
    }
}

}  // namespace packets
