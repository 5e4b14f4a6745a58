// average_pyramid_reconstruct(wc, L, degree): inverts average_pyramid_decompose; returns the
// 1 x n signal.

#include "average_pyramid/plans.h"
#include "host/gateway.h"

void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[])
{
    host::run_plan(average_pyramid::plan_average_pyramid_reconstruct, nlhs, plhs, nrhs, prhs);
}
