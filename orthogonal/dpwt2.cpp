#include <algorithm>

#include "kernels/arrays.h"
#include "kernels/filters.h"
#include "orthogonal/passes.h"
#include "orthogonal/planar.h"

namespace orthogonal {
namespace {

// Splits the first nn values of every column of the leading nn x nn block. Columns are
// contiguous; each is split from a copy in scratch, padded periodically when the scratch holds
// the pads (all but tiny images with long filters).
void split_columns(double* a, int n, int nn, const double* h, const double* g, int m,
                   double* scratch)
{
    const bool padded = column_scratch(nn, m) <= 3 * n;
    for (int c = 0; c < nn; ++c) {
        double* column = a + c * n;
        if (padded) {
            split_column(column, nn, h, g, m, scratch);
        } else {
            kernels::copydouble(column, scratch, nn);
            kernels::downlo(scratch, nn, h, m, column);
            kernels::downhi(scratch, nn, g, m, column + nn / 2);
        }
    }
}

}  // namespace

void dpwt2(const double* x, int nrows, int ncols, int L, int J, const double* g, const double* h,
           int m, double* wc, double* scratch)
{
    const int n = nrows;
    kernels::copydouble(x, wc, nrows * ncols);
    int nn = n;
    for (int j = J - 1; j >= std::max(L, 0); --j, nn /= 2) {
        split_columns(wc, n, nn, h, g, m, scratch);
        // The row pass runs on contiguous memory too: the block's rows become its columns, are
        // split as columns, and go back.
        transpose_block(wc, n, nn);
        split_columns(wc, n, nn, h, g, m, scratch);
        transpose_block(wc, n, nn);
    }
}

}  // namespace orthogonal
