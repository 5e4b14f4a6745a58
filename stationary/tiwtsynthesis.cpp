#include <cstddef>

#include "kernels/arrays.h"
#include "kernels/filters.h"
#include "stationary/translation_invariant.h"

namespace stationary {

void lshift(const double* src, double* dst, int w)
{
    for (int k = 0; k < w - 1; ++k) dst[k] = src[k + 1];
    dst[w - 1] = src[0];
}

void half(double* x, int w)
{
    for (int k = 0; k < w; ++k) x[k] = 0.5 * x[k];
}

void tiwtsynthesis(double* out, int n, int D, const double* hpf, const double* lpf, int m,
                   const double* table, double* scratch)
{
    double* back = scratch;          // a rebuild shifted back left by one
    double* up = scratch + n;        // the output of one upsampling stage
    double* coarse0 = scratch + 4 * static_cast<std::ptrdiff_t>(n);
    double* coarse1 = scratch + 5 * static_cast<std::ptrdiff_t>(n);
    kernels::copydouble(table, out, n);
    if (D < 1) return;
    for (int l = D, blocks = 1 << (D - 1), b = n >> (D - 1); l >= 1; --l, blocks /= 2, b *= 2) {
        const int hb = b / 2;
        const double* detail = table + static_cast<std::ptrdiff_t>(l) * n;
        for (int i = 0; i < blocks; ++i) {
            double* rows = out + i * b;
            // The coarse halves live in the rows being rebuilt, so they are copied out first;
            // the details are read from the table in place.
            kernels::copydouble(rows, coarse0, hb);
            kernels::copydouble(rows + hb, coarse1, hb);
            kernels::uplo(coarse0, hb, lpf, m, up);
            kernels::copydouble(up, rows, b);
            kernels::uplo(coarse1, hb, lpf, m, up);
            lshift(up, back, b);
            kernels::copyadd(back, rows, b);
            kernels::uphi(detail + i * b, hb, hpf, m, up);
            kernels::copyadd(up, rows, b);
            kernels::uphi(detail + i * b + hb, hb, hpf, m, up);
            lshift(up, back, b);
            kernels::copyadd(back, rows, b);
            half(rows, b);
        }
    }
}

}  // namespace stationary
