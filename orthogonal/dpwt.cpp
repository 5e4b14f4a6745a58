#include <algorithm>

#include "kernels/arrays.h"
#include "kernels/filters.h"
#include "orthogonal/pyramid.h"

namespace orthogonal {

void dpwt(const double* x, int n, int ncols, int L, int J, const double* g, const double* h, int m,
          double* wc, double* scratch)
{
    // Stages below level 0 would split segments of one or no samples and change nothing.
    const int coarsest = std::max(L, 0);
    if (J <= coarsest) {
        kernels::copydouble(x, wc, ncols * n);
        return;
    }
    for (int c = 0; c < ncols; ++c) {
        double* segment = wc + c * n;
        // The first stage reads the signal itself; later ones a copy of the coarse part they split.
        kernels::analysis_stage(x + c * n, n, h, g, m, segment, segment + n / 2);
        int nn = n / 2;
        for (int j = J - 2; j >= coarsest; --j, nn /= 2) {
            kernels::copydouble(segment, scratch, nn);
            kernels::analysis_stage(scratch, nn, h, g, m, segment, segment + nn / 2);
        }
    }
}

}  // namespace orthogonal
