#include <algorithm>
#include <cstddef>

#include "biorthogonal/bands.h"
#include "biorthogonal/planar.h"
#include "biorthogonal/symmetric.h"
#include "kernels/arrays.h"
#include "kernels/parallel.h"

namespace biorthogonal {

void idpwt2(const double* wc, int n, int L, int J, const double* v, const double* f, int m_h,
            int m_d, double* x, double* scratch)
{
    // Every level is rebuilt in place in x; the first starts from a copy of all coefficients.
    kernels::copydouble(wc, x, n * n);
    if (L >= J) return;
    int nn = 1;
    for (int j = 0; j < L; ++j) nn *= 2;
    // Bands and columns are independent within a pass: each worker past the first rebuilds its
    // lines in scratch of its own, so every line is computed as in a serial run.
    const double taps = std::max(m_h, m_d) + 1;
    const auto workers_at = [&](int pieces, int side) {
        return kernels::workers_for(pieces, static_cast<double>(side) * side * taps);
    };
    const kernels::WorkerScratch more_scratch(workers_at(n, n), idpwt2_scratch(n));
    for (int j = L; j < J; ++j, nn *= 2) {
        const int side = 2 * nn;
        const int rows = bands::rows_of(side);
        kernels::run_pieces(bands::count_of(side), workers_at(bands::count_of(side), side),
                            [&](int worker, int band) {
                                double* in = more_scratch.of(worker, scratch);
                                double* out = in + static_cast<std::ptrdiff_t>(rows) * n;
                                const int r0 = band * rows;
                                bands::gather(x, n, r0, rows, side, false, in);
                                for (int k = 0; k < rows; ++k) {
                                    const std::ptrdiff_t line = static_cast<std::ptrdiff_t>(k) * n;
                                    synthesis_level(in + line, in + line + nn, nn, f, m_d, v, m_h,
                                                    out + line);
                                }
                                bands::scatter(out, n, r0, rows, side, x);
                            });
        kernels::run_pieces(side, workers_at(side, side), [&](int worker, int c) {
            double* own = more_scratch.of(worker, scratch);
            double* column = x + static_cast<std::ptrdiff_t>(c) * n;
            synthesis_level(column, column + nn, nn, f, m_d, v, m_h, own);
            kernels::copydouble(own, column, side);
        });
    }
}

}  // namespace biorthogonal
