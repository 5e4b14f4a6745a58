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

std::size_t dpwt2_scratch(int nrows, int ncols, int m_h, int m_d)
{
    const std::size_t longer = static_cast<std::size_t>(std::max(nrows, ncols));
    if (nrows != ncols) return 3 * longer;
    const std::size_t levels = kPlanarScratch * longer;
    if (!kernels::banded(nrows, kBandsFrom)) return levels;
    return std::max(levels,
                    kernels::coarse_planes(nrows) + kernels::band_scratch(std::max(m_h, m_d)));
}

kernels::BandTaps analysis_band_taps(const double* h, int m_h, const double* g, int m_d)
{
    // downlopbs reads x[2i + t - floor(m_h/2)], downhipbs x[2i + ceil(m_d/2) - t].
    return {h, m_h, -(m_h / 2), g, m_d, (m_d + 1) / 2 - 1};
}

kernels::BandTaps synthesis_band_taps(const double* f, int m_d, const double* v, int m_h)
{
    // uplopbs with c = ceil(m_d/2) - 1, uphipbs with e = floor(m_h/2) + 1.
    return {f, m_d, (m_d + 1) / 2 - 1, v, m_h, m_h / 2 + 1};
}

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
    // Large levels in bands of rows, one pass each (kernels/bands.h); the others below.
    const int banded_to = kernels::split_levels(x, n, J, last, kBandsFrom,
                                                analysis_band_taps(h, m_h, g, m_d), wc, scratch);
    int nn = banded_to > 0 ? banded_to : n, j = J - 1;
    for (int side = n; side > nn; side /= 2) --j;
    // Columns and bands are independent within a pass: each worker past the first splits its
    // lines in scratch of its own, so every line is computed as in a serial run.
    const double taps = std::max(m_h, m_d) + 1;
    const auto workers_at = [&](int pieces, int side) {
        return kernels::workers_for(pieces, static_cast<double>(side) * side * taps);
    };
    const kernels::WorkerScratch more_scratch(workers_at(nn, nn), kPlanarScratch * n);
    // The first column pass reads the image (when no level ran in bands) and fills the whole
    // output.
    const double* source = banded_to > 0 ? wc : x;
    for (; j >= last; --j, nn /= 2) {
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
