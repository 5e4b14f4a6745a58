// pyramid_decompose(x, L, degree): the median-interpolating pyramid of a signal of length 3^J,
// from level J down to the coarse level L, as a 1 x 2n row.

#include "host/gateway.h"
#include "median_pyramid/plans.h"

void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[])
{
    host::run_plan(median_pyramid::plan_pyramid_decompose, nlhs, plhs, nrhs, prhs);
}
