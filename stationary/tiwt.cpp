#include <cstddef>

#include "kernels/arrays.h"
#include "kernels/filters.h"
#include "stationary/translation_invariant.h"

namespace stationary {

void rshift(const double* src, double* dst, int w)
{
    dst[0] = src[w - 1];
    for (int k = 1; k < w; ++k) dst[k] = src[k - 1];
}

void tiwt(const double* x, int n, int D, const double* hpf, const double* lpf, int m, double* table,
          double* scratch)
{
    double* coarse = table;
    double* block = scratch;
    double* shifted = scratch + n;
    kernels::copydouble(x, coarse, n);
    for (int l = 1, blocks = 1, w = n; l <= D; ++l, blocks *= 2, w /= 2) {
        const int hw = w / 2;
        double* detail = table + static_cast<std::ptrdiff_t>(l) * n;
        for (int j = 0; j < blocks; ++j) {
            // The block is copied out first, so its four halves go straight to its own rows.
            double* rows = coarse + j * w;
            kernels::copydouble(rows, block, w);
            rshift(block, shifted, w);
            kernels::downhi(block, w, hpf, m, detail + j * w);
            kernels::downhi(shifted, w, hpf, m, detail + j * w + hw);
            kernels::downlo(block, w, lpf, m, rows);
            kernels::downlo(shifted, w, lpf, m, rows + hw);
        }
    }
}

}  // namespace stationary
