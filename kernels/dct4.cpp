#include "kernels/dct4.h"

#include <cmath>
#include <cstddef>

#include "kernels/fourier.h"

namespace kernels {

void cosine_type4(const double* src, double* dst, double* work, int n)
{
    if (n <= 0) return;  // the real FFT needs at least two values
    const std::size_t length = 8 * static_cast<std::size_t>(n);
    for (std::size_t k = 0; k < length; ++k) work[k] = 0.0;
    for (int i = 0; i < n; ++i) work[2 * i + 1] = src[i];
    realft(work - 1, static_cast<unsigned>(length), 1);
    const double s = std::sqrt(2.0 / n);
    for (int j = 0; j < n; ++j) dst[j] = work[4 * j + 2] * s;
}

void makebell(int h, double* bp, double* bm)
{
    for (int i = 0; i < h; ++i) {
        const double t = ((i + 0.5) / h + 1.0) * 3.141592653589793 * 0.25;
        bp[i] = std::sin(t);
        bm[i] = std::sqrt(1.0 - bp[i] * bp[i]);
    }
}

}  // namespace kernels
