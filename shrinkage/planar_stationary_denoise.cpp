// planar_stationary_denoise: translation-invariant wavelet denoising of an image over the planar
// stationary table.

#include "host/gateway.h"
#include "shrinkage/planar_plans.h"

void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[])
{
    host::run_plan(shrinkage::plan_planar_stationary_denoise, nlhs, plhs, nrhs, prhs);
}
