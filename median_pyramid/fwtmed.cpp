#include "kernels/median_refine.h"
#include "kernels/triadic_forward.h"
#include "median_pyramid/pyramid.h"

namespace median_pyramid {

void fwtmed(double* x, int L, int degree, double* wc, int n, int J)
{
    // Level j-1 holds the medians of blocks of 3^(J-j+1) signal values: the merge pass of level j
    // sorts every such block of x, and the median is its middle value.
    kernels::triadic_forward<kernels::nonlinear_triadic_predict>(
        x, L, degree, wc, n, J, [&](int j, const double*, int size, double* med) {
            TriMergeSort(x, j, J);
            const int d = n / (size / 3);
            for (int b = 0; b < size / 3; ++b) med[b] = x[b * d + (d - 1) / 2];
        });
}

}  // namespace median_pyramid
