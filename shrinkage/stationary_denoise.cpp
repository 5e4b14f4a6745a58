// stationary_denoise: translation-invariant wavelet denoising over the stationary table.

#include "host/gateway.h"
#include "shrinkage/plans.h"

void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[])
{
    host::run_plan(shrinkage::plan_stationary_denoise, nlhs, plhs, nrhs, prhs);
}
