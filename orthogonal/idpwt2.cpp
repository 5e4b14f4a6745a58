#include "kernels/arrays.h"
#include "orthogonal/passes.h"
#include "orthogonal/planar.h"

namespace orthogonal {

void idpwt2(const double* wc, int nrows, int ncols, int L, int J, const double* g,
            const double* h, int m, double* x, double* scratch)
{
    const int n = nrows;
    kernels::copydouble(wc, x, nrows * ncols);
    if (L >= J) return;
    int nn = 1;
    for (int j = 0; j < L; ++j) nn *= 2;
    for (int j = L; j < J; ++j, nn *= 2) {
        // Rows are rebuilt in bands of B adjacent rows, as wide as the 4n scratch values allow.
        int B = 8;
        while (B > 2 && (B > 2 * nn || 2 * B * nn > 4 * n)) B /= 2;
        for (int r = 0; r < 2 * nn; r += B) merge_rows(B, x + r, n, nn, h, g, m, scratch);
        // Columns are contiguous: each is rebuilt through the first two scratch lines.
        for (int c = 0; c < 2 * nn; ++c) merge_column(x + c * n, nn, h, g, m, scratch);
    }
}

}  // namespace orthogonal
