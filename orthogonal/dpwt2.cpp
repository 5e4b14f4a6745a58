#include <algorithm>

#include "kernels/arrays.h"
#include "orthogonal/passes.h"
#include "orthogonal/planar.h"

namespace orthogonal {

void dpwt2(const double* x, int nrows, int ncols, int L, int J, const double* g, const double* h,
           int m, double* wc, double* scratch)
{
    const int n = nrows;
    kernels::copydouble(x, wc, nrows * ncols);
    int nn = n;
    for (int j = J - 1; j >= std::max(L, 0); --j, nn /= 2) {
        // Columns are contiguous: each is split from a copy in the first scratch line.
        for (int c = 0; c < nn; ++c) split_column(wc + c * n, nn, h, g, m, scratch);
        // Rows are split in bands of B adjacent rows, as wide as the 3n scratch values allow.
        int B = 8;
        while (B > 2 && (B > nn || split_rows_scratch(B, nn, m) > 3 * n)) B /= 2;
        for (int r = 0; r < nn; r += B) split_rows(B, wc + r, n, nn, h, g, m, scratch);
    }
}

}  // namespace orthogonal
