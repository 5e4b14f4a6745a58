#include "kernels/arrays.h"
#include "kernels/filters.h"
#include "orthogonal/pyramid.h"

namespace orthogonal {

void idpwt(const double* wc, int n, int ncols, int L, int J, const double* g, const double* h,
           int m, double* x, double* scratch)
{
    int nn0 = 1;
    for (int j = 0; j < L; ++j) nn0 *= 2;
    for (int c = 0; c < ncols; ++c) {
        const double* coefficients = wc + c * n;
        double* segment = x + c * n;
        if (L >= J) {
            kernels::copydouble(coefficients, segment, nn0);
            continue;
        }
        // Each stage reads its coarse values from where the previous one wrote them and writes
        // the other array; the stages alternate so that the last writes the segment, and no
        // values are copied. The first reads the coarse block where it stands.
        const double* coarse = coefficients;
        double* target = (J - L) % 2 == 1 ? segment : scratch;
        for (int j = L, nn = nn0; j < J; ++j, nn *= 2) {
            kernels::synthesis_stage(coarse, coefficients + nn, nn, h, g, m, target);
            coarse = target;
            target = target == segment ? scratch : segment;
        }
    }
}

}  // namespace orthogonal
