// planar_denoise: wavelet denoising of an image with the orthogonal planar transform.

#include "host/gateway.h"
#include "shrinkage/planar_plans.h"

void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[])
{
    host::run_plan(shrinkage::plan_planar_denoise, nlhs, plhs, nrhs, prhs);
}
