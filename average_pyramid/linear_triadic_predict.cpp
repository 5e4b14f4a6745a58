// linear_triadic_predict(s, degree): the 3n values of the linear triadic refinement of s
// (degree 2), or s with every value three times (degree 0), as a 1 x 3n row; other degrees give
// zeros.

#include "average_pyramid/plans.h"
#include "host/gateway.h"

void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[])
{
    host::run_plan(average_pyramid::plan_linear_triadic_predict, nlhs, plhs, nrhs, prhs);
}
