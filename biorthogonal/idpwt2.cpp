#include <algorithm>
#include <cstddef>

#include "biorthogonal/bands.h"
#include "biorthogonal/planar.h"
#include "biorthogonal/symmetric.h"
#include "kernels/arrays.h"
#include "kernels/bands.h"
#include "kernels/parallel.h"
#include "kernels/rectangle.h"

namespace biorthogonal {
namespace {

// One synthesis stage of the rows of a band of the leading 2nn x 2nn block of x, in place, from
// their coarse halves (columns 0 .. nn-1) and detail halves. A full band whose two padded halves
// fit the scratch runs the band stage; the others (rows of blocks below the band's height, or
// pads longer than the image) go line by line through synthesis_level.
void merge_rows(double* x, int n, int nn, int r0, int rows, const double* f, int m_d,
                const double* v, int m_h, double* scratch)
{
    const int pad = bands::pad_of(m_h, m_d);
    const std::size_t padded = nn + 2 * static_cast<std::size_t>(pad);
    if (rows == kPlanarBand && padded <= std::size_t(n)) {
        double* a = scratch;
        double* d = scratch + kPlanarBand * padded;
        bands::gather_padded(x, n, r0, 0, nn, pad, a);
        bands::gather_padded(x, n, r0, nn, nn, pad, d);
        const std::ptrdiff_t skip = static_cast<std::ptrdiff_t>(kPlanarBand) * pad;
        bands::synthesis_band(a + skip, d + skip, nn, f, m_d, v, m_h, x, n, r0);
        return;
    }
    double* in = scratch;
    double* out = in + static_cast<std::ptrdiff_t>(rows) * n;
    bands::gather(x, n, r0, rows, 2 * nn, false, in);
    for (int k = 0; k < rows; ++k) {
        const std::ptrdiff_t line = static_cast<std::ptrdiff_t>(k) * n;
        synthesis_level(in + line, in + line + nn, nn, f, m_d, v, m_h, out + line);
    }
    bands::scatter(out, n, r0, rows, 2 * nn, x);
}

}  // namespace

void idpwt2(const double* wc, int nrows, int ncols, int L, int J, const double* v, const double* f,
            int m_h, int m_d, double* x, double* scratch)
{
    if (nrows != ncols) {
        kernels::merge_rectangle(wc, nrows, ncols, L, J, x, scratch,
                                 [&](const double* lo, const double* hi, int half, double* out) {
                                     synthesis_level(lo, hi, half, f, m_d, v, m_h, out);
                                 });
        return;
    }
    const int n = nrows;
    int nn = 1, j = L;
    for (int k = 0; k < L && k < J; ++k) nn *= 2;
    if (L < J && kernels::banded(2 * nn, kBandsFrom)) {
        // Every level in bands of rows, one pass each (kernels/bands.h).
        kernels::merge_levels({wc, n}, nn, n, synthesis_band_taps(f, m_d, v, m_h), wc, x, scratch);
        return;
    }
    // The levels below the bands rebuilt in place in x, from a copy of all coefficients.
    kernels::copydouble(wc, x, n * n);
    if (L >= J) return;
    // Bands and columns are independent within a pass: each worker past the first rebuilds its
    // lines in scratch of its own, so every line is computed as in a serial run.
    const double taps = std::max(m_h, m_d) + 1;
    const auto workers_at = [&](int pieces, int side) {
        return kernels::workers_for(pieces, static_cast<double>(side) * side * taps);
    };
    const kernels::WorkerScratch more_scratch(workers_at(n, n), kPlanarScratch * n);
    for (; j < J && !kernels::banded(2 * nn, kBandsFrom); ++j, nn *= 2) {
        const int side = 2 * nn;
        const int rows = bands::rows_of(side), count = bands::count_of(side);
        kernels::run_pieces(count, workers_at(count, side), [&](int worker, int band) {
            merge_rows(x, n, nn, band * rows, rows, f, m_d, v, m_h,
                       more_scratch.of(worker, scratch));
        });
        kernels::run_pieces(side, workers_at(side, side), [&](int worker, int c) {
            double* own = more_scratch.of(worker, scratch);
            double* column = x + static_cast<std::ptrdiff_t>(c) * n;
            synthesis_level(column, column + nn, nn, f, m_d, v, m_h, own);
            kernels::copydouble(own, column, side);
        });
    }
    // Then the large levels in bands of rows.
    if (j < J)
        kernels::merge_levels({x, n}, nn, n, synthesis_band_taps(f, m_d, v, m_h), wc, x, scratch);
}

}  // namespace biorthogonal
