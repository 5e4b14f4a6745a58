#include <algorithm>

#include "kernels/arrays.h"
#include "kernels/filters.h"
#include "orthogonal/planar.h"

namespace orthogonal {

void dpwt2(const double* x, int nrows, int ncols, int L, int J, const double* g, const double* h,
           int m, double* wc, double* scratch)
{
    const int n = nrows;
    double* line0 = scratch;
    double* line1 = scratch + n;
    double* line2 = scratch + 2 * n;
    kernels::copydouble(x, wc, nrows * ncols);
    int nn = n;
    for (int j = J - 1; j >= std::max(L, 0); --j, nn /= 2) {
        const int half = nn / 2;
        for (int c = 0; c < nn; ++c) {
            double* column = wc + c * n;
            kernels::copydouble(column, line0, nn);
            kernels::downlo(line0, nn, h, m, column);
            kernels::downhi(line0, nn, g, m, column + half);
        }
        for (int r = 0; r < nn; ++r) {
            unpackdouble(wc, nn, n, r, line0);
            kernels::downlo(line0, nn, h, m, line1);
            kernels::downhi(line0, nn, g, m, line2);
            packdouble(line1, half, n, r, wc);
            packdouble(line2, half, n, r + half * n, wc);
        }
    }
}

}  // namespace orthogonal
