#include <algorithm>
#include <cstddef>

#include "kernels/arrays.h"
#include "kernels/filters.h"
#include "kernels/parallel.h"
#include "orthogonal/pyramid.h"

namespace orthogonal {

void idpwt(const double* wc, int n, int ncols, int L, int J, const double* g, const double* h,
           int m, double* x, double* scratch)
{
    int nn0 = 1;
    for (int j = 0; j < L; ++j) nn0 *= 2;
    // Columns are independent: each worker past the first rebuilds its columns in scratch of
    // its own (n/2 values, at least 1).
    const int workers =
        L >= J ? 1 : kernels::workers_for(ncols, static_cast<double>(n) * ncols * (m + 1));
    const std::size_t own_size = static_cast<std::size_t>(std::max(n / 2, 1));
    const kernels::WorkerScratch more_scratch(workers, own_size);
    kernels::run_pieces(ncols, workers, [&](int worker, int c) {
        double* own = more_scratch.of(worker, scratch);
        const double* coefficients = wc + static_cast<std::ptrdiff_t>(c) * n;
        double* segment = x + static_cast<std::ptrdiff_t>(c) * n;
        if (L >= J) {
            kernels::copydouble(coefficients, segment, nn0);
            return;
        }
        // Each stage reads its coarse values from where the previous one wrote them and writes
        // the other array; the stages alternate so that the last writes the segment, and no
        // values are copied. The first reads the coarse block where it stands.
        const double* coarse = coefficients;
        double* target = (J - L) % 2 == 1 ? segment : own;
        for (int j = L, nn = nn0; j < J; ++j, nn *= 2) {
            kernels::synthesis_stage(coarse, coefficients + nn, nn, h, g, m, target);
            coarse = target;
            target = target == segment ? own : segment;
        }
    });
}

}  // namespace orthogonal
