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

using kernels::ConstStrided;

// Transposes the leading 2nn x 2nn block (taking its three detail blocks from `details` when
// given, nn a multiple of kTransposeTile), then rebuilds the first 2nn values of each of its
// columns from their coarse and detail halves. Each tile column is rebuilt as soon as the
// transposition has completed it; each column from a copy of its halves in scratch, padded
// periodically when the scratch holds the pads (all but tiny images with long filters).
void transpose_and_merge(double* a, int n, int nn, const double* h, const double* g, int m,
                         double* scratch, const double* details = nullptr)
{
    const bool padded = kernels::column_scratch(2 * nn, m) <= 4 * n;
    const auto merge = [&](int c, double* own) {
        double* column = a + static_cast<std::ptrdiff_t>(c) * n;
        if (padded) {
            kernels::merge_column(column, nn, h, g, m, own);
        } else {
            kernels::uplo(column, nn, h, m, own);
            kernels::uphi(column + nn, nn, g, m, own + n);
            kernels::adddouble(own, own + n, 2 * nn, column);
        }
    };
    const int side = 2 * nn;
    if (side < kTransposeTile) {
        transpose_small(a, n, side);
        for (int c = 0; c < side; ++c) merge(c, scratch);
        return;
    }
    const int tiles = side / kTransposeTile;
    const int workers = kernels::workers_for(tiles, static_cast<double>(side) * side * (m + 1));
    if (workers == 1) {
        for (int c0 = 0; c0 < side; c0 += kTransposeTile) {
            transpose_lower(a, n, side, c0, details, nn);
            for (int c = c0; c < c0 + kTransposeTile; ++c) merge(c, scratch);
        }
        return;
    }
    // On several threads: the whole block is transposed first, transpose_lower(c0) exchanging
    // only the tiles (r, c0) and (c0, r) with r >= c0, which no other tile column touches; then
    // the columns are merged, each worker in scratch of its own.
    kernels::run_pieces(tiles, workers, [&](int, int tile) {
        transpose_lower(a, n, side, tile * kTransposeTile, details, nn);
    });
    const kernels::WorkerScratch more_scratch(workers, 4 * static_cast<std::size_t>(n));
    kernels::run_pieces(tiles, workers, [&](int worker, int tile) {
        double* own = more_scratch.of(worker, scratch);
        for (int c = tile * kTransposeTile; c < (tile + 1) * kTransposeTile; ++c) merge(c, own);
    });
}

}  // namespace

std::size_t idpwt2_scratch(int nrows, int ncols, int m)
{
    const std::size_t lines = 4 * static_cast<std::size_t>(std::max(nrows, ncols));
    if (nrows != ncols || !kernels::banded(nrows, kBandsFrom)) return lines;
    return std::max(lines, kernels::coarse_planes(nrows) + kernels::band_scratch(m));
}

void idpwt2(const double* wc, int nrows, int ncols, int L, int J, const double* g, const double* h,
            int m, double* x, double* scratch, const kernels::Shrunk& shrunk)
{
    if (nrows != ncols) return idpwt2_rectangular(wc, nrows, ncols, L, J, g, h, m, x, scratch);
    const int n = nrows;
    if (L >= J) {
        kernels::copydouble(wc, x, nrows * ncols);
        return;
    }
    int nn = 1, j = L;
    for (int k = 0; k < L; ++k) nn *= 2;
    ConstStrided low{wc, n};  // the coarse block the first banded level starts from
    if (!kernels::banded(2 * nn, kBandsFrom)) {
        // Only the coarse block is copied ahead; each level takes its detail blocks from wc as it
        // starts, the larger ones within its first transposition.
        for (int c = 0; c < nn; ++c) kernels::copydouble(wc + c * n, x + c * n, nn);
        for (; j < J && !kernels::banded(2 * nn, kBandsFrom); ++j, nn *= 2) {
            // Details to shrink are copied and shrunk in x first.
            const bool fused = nn % kTransposeTile == 0 && shrunk.rule == nullptr;
            if (!fused) {
                for (int c = 0; c < 2 * nn; ++c) {
                    const int top = c < nn ? nn : 0;
                    kernels::copydouble(wc + c * n + top, x + c * n + top, 2 * nn - top);
                }
            }
            if (shrunk.rule != nullptr)
                for (int c = 0; c < 2 * nn; ++c) {
                    double* column = x + c * n;
                    const double* t = shrunk.t + 3 * j;
                    if (c >= nn) shrunk.rule(column, nn, t + 1, 1, column);
                    shrunk.rule(column + nn, nn, t + (c < nn ? 0 : 2), 1, column + nn);
                }
            // Rows as the columns of the transposed block, then back and the columns.
            transpose_and_merge(x, n, nn, h, g, m, scratch, fused ? wc : nullptr);
            transpose_and_merge(x, n, nn, h, g, m, scratch);
        }
        if (j == J) return;
        low = {x, n};
    }
    // Large levels in bands of rows, one pass each (kernels/bands.h).
    kernels::merge_levels(low, nn, n, kernels::synthesis_taps(h, g, m), wc, x, scratch, shrunk);
}

}  // namespace orthogonal
