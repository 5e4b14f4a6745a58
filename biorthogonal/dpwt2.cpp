#include <algorithm>
#include <cstddef>

#include "biorthogonal/bands.h"
#include "biorthogonal/planar.h"
#include "biorthogonal/symmetric.h"
#include "kernels/arrays.h"
#include "kernels/parallel.h"

namespace biorthogonal {

void dpwt2(const double* x, int n, int L, int J, const double* g, const double* h, int m_h, int m_d,
           double* wc, double* scratch)
{
    const int last = std::max(L, 0);
    if (J - 1 < last) {
        kernels::copydouble(x, wc, n * n);
        return;
    }
    // Columns and bands are independent within a pass: each worker past the first splits its
    // lines in scratch of its own, so every line is computed as in a serial run.
    const double taps = std::max(m_h, m_d) + 1;
    const auto workers_at = [&](int pieces, int nn) {
        return kernels::workers_for(pieces, static_cast<double>(nn) * nn * taps);
    };
    const kernels::WorkerScratch more_scratch(workers_at(n, n), dpwt2_scratch(n));
    // The first column pass reads the image and fills the whole output.
    const double* source = x;
    for (int j = J - 1, nn = n; j >= last; --j, nn /= 2) {
        kernels::run_pieces(nn, workers_at(nn, nn), [&](int worker, int c) {
            double* own = more_scratch.of(worker, scratch);
            double* column = wc + static_cast<std::ptrdiff_t>(c) * n;
            split_parity(source + static_cast<std::ptrdiff_t>(c) * n, nn, own);
            analysis_level(own, nn, h, m_h, g, m_d, column, column + nn / 2);
        });
        source = wc;
        const int rows = bands::rows_of(nn);
        kernels::run_pieces(bands::count_of(nn), workers_at(bands::count_of(nn), nn),
                            [&](int worker, int band) {
                                double* split = more_scratch.of(worker, scratch);
                                double* out = split + static_cast<std::ptrdiff_t>(rows) * n;
                                const int r0 = band * rows;
                                bands::gather(wc, n, r0, rows, nn, true, split);
                                for (int k = 0; k < rows; ++k) {
                                    const std::ptrdiff_t line = static_cast<std::ptrdiff_t>(k) * n;
                                    analysis_level(split + line, nn, h, m_h, g, m_d, out + line,
                                                   out + line + nn / 2);
                                }
                                bands::scatter(out, n, r0, rows, nn, wc);
                            });
    }
}

}  // namespace biorthogonal
