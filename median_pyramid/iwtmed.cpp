/*
 * Inverts fwtmed up to rounding, coarsest level first, through the shared pyramid loop.
 */
#include "kernels/median_refine.h"
#include "kernels/triadic_inverse.h"
#include "median_pyramid/pyramid.h"

namespace median_pyramid {

void iwtmed(const double* wc, int L, int degree, double* x, int n, int J, double* work)
{
    // Must be the refinement fwtmed subtracted, with equal L and degree.
    kernels::triadic_inverse<kernels::nonlinear_triadic_predict>(wc, L, degree, x, n, J, work);
}

}  // namespace median_pyramid
