// denoise: one-call wavelet denoising of a signal or an image.

#include "host/gateway.h"
#include "shrinkage/planar_plans.h"

void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[])
{
    host::run_plan(shrinkage::plan_denoise, nlhs, plhs, nrhs, prhs);
}
