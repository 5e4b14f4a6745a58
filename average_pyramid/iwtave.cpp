/*
 * Rebuilds a signal from its pyramid by running the shared triadic inverse with
 * average-interpolating refinement as the prediction.
 */
#include "average_pyramid/pyramid.h"
#include "kernels/average_refine.h"
#include "kernels/triadic_inverse.h"

namespace average_pyramid {

void iwtave(const double* wc, int L, int degree, double* x, int n, int J, double* work)
{
    kernels::triadic_inverse<kernels::AveRefineSeq>(wc, L, degree, x, n, J, work);
}

}  // namespace average_pyramid
