#include <algorithm>

#include "biorthogonal/symmetric.h"
#include "kernels/arrays.h"

namespace biorthogonal {

void dpwt(const double* x, int n, int ncols, int L, int J, const double* g, const double* h,
          int m_h, int m_d, double* wc, double* scratch)
{
    kernels::copydouble(x, wc, ncols * n);
    for (int c = 0; c < ncols; ++c) {
        double* segment = wc + c * n;
        // Stages below level 0 would split segments of one or no samples and change nothing.
        int nn = n;
        for (int j = J - 1; j >= std::max(L, 0); --j, nn /= 2) {
            kernels::copydouble(segment, scratch, nn);
            downlopbs(scratch, nn, h, m_h, segment);
            downhipbs(scratch, nn, g, m_d, segment + nn / 2);
        }
    }
}

}  // namespace biorthogonal
