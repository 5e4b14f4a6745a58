// average_pyramid_decompose(x, L, degree): the average-interpolating pyramid of a signal of
// length 3^J down to the coarse level L, as a 1 x 2n row.

#include "average_pyramid/plans.h"
#include "host/gateway.h"

void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[])
{
    host::run_plan(average_pyramid::plan_average_pyramid_decompose, nlhs, plhs, nrhs, prhs);
}
