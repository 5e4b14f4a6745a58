#include "kernels/arrays.h"
#include "kernels/filters.h"
#include "orthogonal/pyramid.h"

namespace orthogonal {

void idpwt(const double* wc, int n, int ncols, int L, int J, const double* g, const double* h, int m,
           double* x, double* coarse)
{
    int nn0 = 1;
    for (int j = 0; j < L; ++j) nn0 *= 2;
    for (int c = 0; c < ncols; ++c) {
        const double* coefficients = wc + c * n;
        double* segment = x + c * n;
        kernels::copydouble(coefficients, segment, nn0);
        for (int j = L, nn = nn0; j < J; ++j, nn *= 2) {
            // The stage overwrites the coarse values it reads: it reads a copy of them.
            kernels::copydouble(segment, coarse, nn);
            kernels::synthesis_stage(coarse, coefficients + nn, nn, h, g, m, segment);
        }
    }
}

}  // namespace orthogonal
