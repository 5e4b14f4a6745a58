#include "kernels/arrays.h"
#include "kernels/filters.h"
#include "orthogonal/passes.h"
#include "orthogonal/planar.h"

namespace orthogonal {
namespace {

// Rebuilds the first 2nn values of every column of the leading 2nn x 2nn block from its
// coarse and detail halves. Columns are contiguous; each is rebuilt from a copy of its halves in
// scratch, padded periodically when the scratch holds the pads (all but tiny images with long
// filters).
void merge_columns(double* a, int n, int nn, const double* h, const double* g, int m,
                   double* scratch)
{
    const bool padded = column_scratch(2 * nn, m) <= 4 * n;
    for (int c = 0; c < 2 * nn; ++c) {
        double* column = a + c * n;
        if (padded) {
            merge_column(column, nn, h, g, m, scratch);
        } else {
            kernels::uplo(column, nn, h, m, scratch);
            kernels::uphi(column + nn, nn, g, m, scratch + n);
            kernels::adddouble(scratch, scratch + n, 2 * nn, column);
        }
    }
}

}  // namespace

void idpwt2(const double* wc, int nrows, int ncols, int L, int J, const double* g,
            const double* h, int m, double* x, double* scratch)
{
    const int n = nrows;
    kernels::copydouble(wc, x, nrows * ncols);
    if (L >= J) return;
    int nn = 1;
    for (int j = 0; j < L; ++j) nn *= 2;
    for (int j = L; j < J; ++j, nn *= 2) {
        // The row pass runs on contiguous memory too: the block's rows become its columns, are
        // rebuilt as columns, and go back.
        transpose_block(x, n, 2 * nn);
        merge_columns(x, n, nn, h, g, m, scratch);
        transpose_block(x, n, 2 * nn);
        merge_columns(x, n, nn, h, g, m, scratch);
    }
}

}  // namespace orthogonal
