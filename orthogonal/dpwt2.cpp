#include <algorithm>
#include <cstddef>

#include "kernels/arrays.h"
#include "kernels/bands.h"
#include "kernels/columns.h"
#include "kernels/filters.h"
#include "kernels/parallel.h"
#include "orthogonal/passes.h"
#include "orthogonal/planar.h"

namespace orthogonal {
namespace {

// Splits the first nn values of every column of the leading nn x nn block of source into the
// same column of a, then transposes that block of a. Each column is split from a copy in
// scratch, padded periodically when the scratch holds the pads (all but tiny images with long
// filters); each finished tile column is transposed with the ones before it while in cache.
void split_and_transpose(const double* source, double* a, int n, int nn, const double* h,
                         const double* g, int m, double* scratch)
{
    const bool padded = kernels::column_scratch(nn, m) <= 3 * n;
    const auto split = [&](int c, double* own) {
        const double* from = source + static_cast<std::ptrdiff_t>(c) * n;
        double* column = a + static_cast<std::ptrdiff_t>(c) * n;
        if (padded) {
            kernels::split_column(from, column, nn, h, g, m, own);
        } else {
            kernels::copydouble(from, own, nn);
            kernels::downlo(own, nn, h, m, column);
            kernels::downhi(own, nn, g, m, column + nn / 2);
        }
    };
    if (nn < kTransposeTile) {
        for (int c = 0; c < nn; ++c) split(c, scratch);
        transpose_small(a, n, nn);
        return;
    }
    const int tiles = nn / kTransposeTile;
    const int workers = kernels::workers_for(tiles, static_cast<double>(nn) * nn * (m + 1));
    if (workers == 1) {
        for (int c0 = 0; c0 < nn; c0 += kTransposeTile) {
            for (int c = c0; c < c0 + kTransposeTile; ++c) split(c, scratch);
            transpose_upper(a, n, c0);
        }
        return;
    }
    // On several threads: every column is split first, each worker in scratch of its own; then
    // the tile columns are transposed, transpose_upper(c0) exchanging only the tiles (r, c0) and
    // (c0, r) with r <= c0, which no other tile column touches.
    const kernels::WorkerScratch more_scratch(workers, 3 * static_cast<std::size_t>(n));
    kernels::run_pieces(tiles, workers, [&](int worker, int tile) {
        double* own = more_scratch.of(worker, scratch);
        for (int c = tile * kTransposeTile; c < (tile + 1) * kTransposeTile; ++c) split(c, own);
    });
    kernels::run_pieces(tiles, workers,
                        [&](int, int tile) { transpose_upper(a, n, tile * kTransposeTile); });
}

}  // namespace

std::size_t dpwt2_scratch(int nrows, int ncols, int m)
{
    const std::size_t lines = 3 * static_cast<std::size_t>(std::max(nrows, ncols));
    if (nrows != ncols || !kernels::banded(nrows, kBandsFrom)) return lines;
    return std::max(lines, kernels::coarse_planes(nrows) + kernels::band_scratch(m));
}

bool dpwt2_reads_across(int nrows, int ncols, int L, int J)
{
    return nrows == ncols && kernels::banded(nrows, kBandsFrom) && std::max(L, 0) <= J - 1;
}

void dpwt2(const double* x, int nrows, int ncols, int L, int J, const double* g, const double* h,
           int m, double* wc, double* scratch, bool across)
{
    if (nrows != ncols) return dpwt2_rectangular(x, nrows, ncols, L, J, g, h, m, wc, scratch);
    const int n = nrows, last = std::max(L, 0);
    if (J - 1 < last) {
        kernels::copydouble(x, wc, nrows * ncols);
        return;
    }
    // Large levels in bands of rows, one pass each (kernels/bands.h).
    const int banded_to = kernels::split_levels(
        x, n, J, last, kBandsFrom, kernels::analysis_taps(h, g, m), wc, scratch, across);
    int nn = banded_to > 0 ? banded_to : n;
    int j = J - 1;
    for (int side = n; side > nn; side /= 2) --j;
    const double* source = banded_to > 0 ? wc : x;
    // The first column pass reads the image (when no level ran in bands) and fills the whole
    // output; the others work in place.
    for (; j >= last; --j, nn /= 2) {
        // Columns, then rows as the columns of the transposed block, then back.
        split_and_transpose(source, wc, n, nn, h, g, m, scratch);
        split_and_transpose(wc, wc, n, nn, h, g, m, scratch);
        source = wc;
    }
}

}  // namespace orthogonal
