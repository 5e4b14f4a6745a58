#include "average_pyramid/pyramid.h"
#include "kernels/average_refine.h"
#include "kernels/triadic_forward.h"

namespace average_pyramid {

void fwtave(const double* x, int L, int degree, double* wc, int n, int J)
{
    // Level j-1 holds the means of the triples of level j.
    kernels::triadic_forward<kernels::AveRefineSeq>(
        x, L, degree, wc, n, J, [](int, const double* cur, int size, double* avg) {
            for (int b = 0; b < size / 3; ++b)
                avg[b] = ((cur[3 * b] + cur[3 * b + 1]) + cur[3 * b + 2]) / 3;
        });
}

}  // namespace average_pyramid
