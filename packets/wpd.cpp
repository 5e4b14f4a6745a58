#include <cstddef>

#include "kernels/arrays.h"
#include "kernels/filters.h"
#include "packets/packet_table.h"

namespace packets {

void wpd(const double* x, int n, int D, const double* hpf, const double* lpf, int m, double* table,
         double* /*scratch*/)
{
    kernels::copydouble(x, table, n);
    for (int d = 0, blocks = 1, b = n; d < D; ++d, blocks *= 2, b /= 2) {
        const int half = b / 2;
        // A parent and its children sit in different columns, so the stages read the parent in
        // place and write the children straight into the next column.
        const double* parent = table + static_cast<std::ptrdiff_t>(d) * n;
        double* children = table + static_cast<std::ptrdiff_t>(d + 1) * n;
        for (int j = 0; j < blocks; ++j) {
            const int toggle = j % 2;
            kernels::downlo(parent + j * b, b, lpf, m, children + (2 * j + toggle) * half);
            kernels::downhi(parent + j * b, b, hpf, m, children + (2 * j + 1 - toggle) * half);
        }
    }
}

}  // namespace packets
