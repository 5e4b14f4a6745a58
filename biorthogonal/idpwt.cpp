#include "biorthogonal/symmetric.h"
#include "kernels/arrays.h"

namespace biorthogonal {

void idpwt(const double* wc, int n, int ncols, int L, int J, const double* v, const double* f,
           int m_h, int m_d, double* x, double* lo, double* hi)
{
    int coarse = 1;
    for (int j = 0; j < L; ++j) coarse *= 2;
    for (int c = 0; c < ncols; ++c) {
        const double* coefficients = wc + c * n;
        double* segment = x + c * n;
        kernels::copydouble(coefficients, segment, coarse);
        for (int j = L, nn = coarse; j < J; ++j, nn *= 2) {
            uplopbs(segment, nn, f, m_d, lo);
            uphipbs(coefficients + nn, nn, v, m_h, hi);
            kernels::adddouble(lo, hi, 2 * nn, segment);
        }
    }
}

}  // namespace biorthogonal
