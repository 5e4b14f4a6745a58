// nonlinear_triadic_predict(s, degree): the 3n values of the median-interpolating refinement of
// s (degree 2), or s with every value three times (degree 0), as a 1 x 3n row; other degrees
// give zeros.

#include "host/gateway.h"
#include "median_pyramid/plans.h"

void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[])
{
    host::run_plan(median_pyramid::plan_nonlinear_triadic_predict, nlhs, plhs, nrhs, prhs);
}
