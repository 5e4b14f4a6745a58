#include <algorithm>
#include <cstddef>

#include "biorthogonal/symmetric.h"
#include "kernels/arrays.h"
#include "kernels/parallel.h"

namespace biorthogonal {

void dpwt(const double* x, int n, int ncols, int L, int J, const double* g, const double* h,
          int m_h, int m_d, double* wc, double* scratch)
{
    // Columns are independent: each worker past the first splits its columns in scratch of its
    // own.
    const int workers =
        kernels::workers_for(ncols, static_cast<double>(n) * ncols * (std::max(m_h, m_d) + 1));
    const kernels::WorkerScratch more_scratch(workers, n);
    kernels::run_pieces(ncols, workers, [&](int worker, int c) {
        double* own = more_scratch.of(worker, scratch);
        const double* signal = x + static_cast<std::ptrdiff_t>(c) * n;
        double* segment = wc + static_cast<std::ptrdiff_t>(c) * n;
        // Stages below level 0 would split segments of one or no samples and change nothing.
        const int last = std::max(L, 0);
        if (J - 1 < last) kernels::copydouble(signal, segment, n);
        // Each stage reads its input split by parity in own, so it may write over that input.
        const double* input = signal;
        int nn = n;
        for (int j = J - 1; j >= last; --j, nn /= 2) {
            split_parity(input, nn, own);
            analysis_level(own, nn, h, m_h, g, m_d, segment, segment + nn / 2);
            input = segment;
        }
    });
}

}  // namespace biorthogonal
