#include <algorithm>
#include <cstddef>

#include "biorthogonal/symmetric.h"
#include "kernels/arrays.h"
#include "kernels/parallel.h"

namespace biorthogonal {

void idpwt(const double* wc, int n, int ncols, int L, int J, const double* v, const double* f,
           int m_h, int m_d, double* x, double* scratch)
{
    int coarse = 1;
    for (int j = 0; j < L; ++j) coarse *= 2;
    // Columns are independent: each worker past the first rebuilds its columns in scratch of its
    // own.
    const int workers =
        kernels::workers_for(ncols, static_cast<double>(n) * ncols * (std::max(m_h, m_d) + 1));
    const kernels::WorkerScratch more_scratch(workers, n);
    kernels::run_pieces(ncols, workers, [&](int worker, int c) {
        double* own = more_scratch.of(worker, scratch);
        const double* coefficients = wc + static_cast<std::ptrdiff_t>(c) * n;
        double* segment = x + static_cast<std::ptrdiff_t>(c) * n;
        if (L >= J) {
            kernels::copydouble(coefficients, segment, n);
            return;
        }
        // The stages alternate between own and segment so that the last one ends in segment;
        // the first reads the coarse values where they lie.
        const double* input = coefficients;
        for (int j = L, nn = coarse; j < J; ++j, nn *= 2) {
            double* output = (J - 1 - j) % 2 == 0 ? segment : own;
            synthesis_level(input, coefficients + nn, nn, f, m_d, v, m_h, output);
            input = output;
        }
    });
}

}  // namespace biorthogonal
