#include <algorithm>

#include "kernels/arrays.h"
#include "kernels/filters.h"
#include "kernels/parallel.h"
#include "orthogonal/pyramid.h"

namespace orthogonal {

void dpwt(const double* x, int n, int ncols, int L, int J, const double* g, const double* h, int m,
          double* wc, double* scratch)
{
    // Stages below level 0 would split segments of one or no samples and change nothing.
    const int coarsest = std::max(L, 0);
    if (J <= coarsest) {
        kernels::copydouble(x, wc, ncols * n);
        return;
    }
    // Columns are independent: each worker past the first splits its columns in scratch of its
    // own.
    const int workers = kernels::workers_for(ncols, static_cast<double>(n) * ncols * (m + 1));
    const kernels::WorkerScratch more_scratch(workers, n);
    kernels::run_pieces(ncols, workers, [&](int worker, int c) {
        double* own = more_scratch.of(worker, scratch);
        double* segment = wc + static_cast<std::ptrdiff_t>(c) * n;
        // The first stage reads the signal itself; later ones a copy of the coarse part they split.
        kernels::analysis_stage(x + static_cast<std::ptrdiff_t>(c) * n, n, h, g, m, segment,
                                segment + n / 2);
        int nn = n / 2;
        for (int j = J - 2; j >= coarsest; --j, nn /= 2) {
            kernels::copydouble(segment, own, nn);
            kernels::analysis_stage(own, nn, h, g, m, segment, segment + nn / 2);
        }
    });
}

}  // namespace orthogonal
