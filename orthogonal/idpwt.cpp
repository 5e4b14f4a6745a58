#include "kernels/arrays.h"
#include "kernels/filters.h"
#include "orthogonal/pyramid.h"

namespace orthogonal {

void idpwt(const double* wc, int n, int ncols, int L, int J, const double* g, const double* h, int m,
           double* x, double* lo, double* hi)
{
    int coarse = 1;
    for (int j = 0; j < L; ++j) coarse *= 2;
    for (int c = 0; c < ncols; ++c) {
        const double* coefficients = wc + c * n;
        double* segment = x + c * n;
        kernels::copydouble(coefficients, segment, coarse);
        for (int j = L, nn = coarse; j < J; ++j, nn *= 2) {
            kernels::uplo(segment, nn, h, m, lo);
            kernels::uphi(coefficients + nn, nn, g, m, hi);
            kernels::adddouble(lo, hi, 2 * nn, segment);
        }
    }
}

}  // namespace orthogonal
