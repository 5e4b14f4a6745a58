#include <algorithm>

#include "biorthogonal/symmetric.h"

namespace biorthogonal {

void dpwt(const double* x, int n, int ncols, int L, int J, const double* g, const double* h,
          int m_h, int m_d, double* wc, double* scratch)
{
    std::copy_n(x, ncols * n, wc);
    for (int c = 0; c < ncols; ++c) {
        double* segment = wc + c * n;
        // Stages below level 0 would split segments of one or no samples and change nothing.
        int nn = n;
        for (int j = J - 1; j >= std::max(L, 0); --j, nn /= 2) {
            std::copy_n(segment, nn, scratch);
            downlopbs(scratch, nn, h, m_h, segment);
            downhipbs(scratch, nn, g, m_d, segment + nn / 2);
        }
    }
}

}  // namespace biorthogonal
