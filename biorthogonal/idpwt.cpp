#include <algorithm>
#include <cstddef>

#include "biorthogonal/symmetric.h"
#include "kernels/arrays.h"
#include "kernels/parallel.h"

namespace biorthogonal {

void idpwt(const double* wc, int n, int ncols, int L, int J, const double* v, const double* f,
           int m_h, int m_d, double* x, double* lo, double* hi)
{
    int coarse = 1;
    for (int j = 0; j < L; ++j) coarse *= 2;
    // Columns are independent: each worker past the first rebuilds its columns in lo and hi
    // arrays of its own.
    const int workers =
        kernels::workers_for(ncols, static_cast<double>(n) * ncols * (std::max(m_h, m_d) + 1));
    const kernels::WorkerScratch more_scratch(workers, 2 * static_cast<std::size_t>(n));
    kernels::run_pieces(ncols, workers, [&](int worker, int c) {
        double* own_lo = more_scratch.of(worker, lo);
        double* own_hi = worker == 0 ? hi : own_lo + n;
        const double* coefficients = wc + static_cast<std::ptrdiff_t>(c) * n;
        double* segment = x + static_cast<std::ptrdiff_t>(c) * n;
        kernels::copydouble(coefficients, segment, coarse);
        for (int j = L, nn = coarse; j < J; ++j, nn *= 2) {
            uplopbs(segment, nn, f, m_d, own_lo);
            uphipbs(coefficients + nn, nn, v, m_h, own_hi);
            kernels::adddouble(own_lo, own_hi, 2 * nn, segment);
        }
    });
}

}  // namespace biorthogonal
