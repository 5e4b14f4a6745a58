#include <algorithm>
#include <cstddef>

#include "biorthogonal/bands.h"
#include "biorthogonal/planar.h"
#include "biorthogonal/symmetric.h"
#include "kernels/arrays.h"
#include "kernels/parallel.h"
#include "kernels/rectangle.h"

namespace biorthogonal {
namespace {

// One analysis stage of the rows of a band of the leading nn x nn block of wc, in place. A full
// band whose padded copy fits the scratch runs the band stage; the others (rows of blocks below
// the band's height, or pads longer than the image) go line by line through analysis_level.
void split_rows(double* wc, int n, int nn, int r0, int rows, const double* h, int m_h,
                const double* g, int m_d, double* scratch)
{
    const int pad = bands::pad_of(m_h, m_d);
    if (rows == kPlanarBand && nn + 2 * static_cast<std::size_t>(pad) <= 2 * std::size_t(n)) {
        bands::gather_padded(wc, n, r0, 0, nn, pad, scratch);
        bands::analysis_band(scratch + static_cast<std::ptrdiff_t>(kPlanarBand) * pad, nn, h, m_h,
                             g, m_d, wc, n, r0);
        return;
    }
    double* split = scratch;
    double* out = split + static_cast<std::ptrdiff_t>(rows) * n;
    bands::gather(wc, n, r0, rows, nn, true, split);
    for (int k = 0; k < rows; ++k) {
        const std::ptrdiff_t line = static_cast<std::ptrdiff_t>(k) * n;
        analysis_level(split + line, nn, h, m_h, g, m_d, out + line, out + line + nn / 2);
    }
    bands::scatter(out, n, r0, rows, nn, wc);
}

}  // namespace

void dpwt2(const double* x, int nrows, int ncols, int L, int J, const double* g, const double* h,
           int m_h, int m_d, double* wc, double* scratch)
{
    if (nrows != ncols) {
        // Each line split by parity into the scratch past the two lines of the rectangle's.
        double* parity = scratch + kernels::rectangle_scratch(nrows, ncols);
        kernels::split_rectangle(x, nrows, ncols, L, J, wc, scratch,
                                 [&](const double* line, int length, double* lo, double* hi) {
                                     split_parity(line, length, parity);
                                     analysis_level(parity, length, h, m_h, g, m_d, lo, hi);
                                 });
        return;
    }
    const int n = nrows;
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
    const kernels::WorkerScratch more_scratch(workers_at(n, n), dpwt2_scratch(n, n));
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
        const int rows = bands::rows_of(nn), count = bands::count_of(nn);
        kernels::run_pieces(count, workers_at(count, nn), [&](int worker, int band) {
            split_rows(wc, n, nn, band * rows, rows, h, m_h, g, m_d,
                       more_scratch.of(worker, scratch));
        });
    }
}

}  // namespace biorthogonal
