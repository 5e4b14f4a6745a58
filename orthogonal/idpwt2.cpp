#include "kernels/arrays.h"
#include "kernels/filters.h"
#include "orthogonal/planar.h"

namespace orthogonal {

void idpwt2(const double* wc, int nrows, int ncols, int L, int J, const double* g,
            const double* h, int m, double* x, double* scratch)
{
    const int n = nrows;
    double* line0 = scratch;
    double* line1 = scratch + n;
    double* line2 = scratch + 2 * n;
    double* line3 = scratch + 3 * n;
    kernels::copydouble(wc, x, nrows * ncols);
    int nn = 1;
    for (int j = 0; j < L; ++j) nn *= 2;
    for (int j = L; j < J; ++j, nn *= 2) {
        for (int r = 0; r < 2 * nn; ++r) {
            unpackdouble(x, nn, n, r, line1);
            unpackdouble(x, nn, n, r + nn * n, line2);
            kernels::uplo(line1, nn, h, m, line0);
            kernels::uphi(line2, nn, g, m, line3);
            kernels::adddouble(line0, line3, 2 * nn, line0);
            packdouble(line0, 2 * nn, n, r, x);
        }
        for (int c = 0; c < 2 * nn; ++c) {
            double* column = x + c * n;
            kernels::uplo(column, nn, h, m, line1);
            kernels::uphi(column + nn, nn, g, m, line2);
            kernels::adddouble(line1, line2, 2 * nn, column);
        }
    }
}

}  // namespace orthogonal
