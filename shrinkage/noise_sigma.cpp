// noise_sigma: the noise level of wavelet details: median absolute value / 0.6745.

#include "host/gateway.h"
#include "shrinkage/plans.h"

void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[])
{
    host::run_plan(shrinkage::plan_noise_sigma, nlhs, plhs, nrhs, prhs);
}
