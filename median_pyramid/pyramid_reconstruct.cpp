// pyramid_reconstruct(wc, L, degree): inverts pyramid_decompose; returns the 1 x n signal.

#include "host/gateway.h"
#include "median_pyramid/plans.h"

void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[])
{
    host::run_plan(median_pyramid::plan_pyramid_reconstruct, nlhs, plhs, nrhs, prhs);
}
