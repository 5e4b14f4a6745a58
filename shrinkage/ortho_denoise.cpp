// ortho_denoise: wavelet denoising with the orthogonal transform.

#include "host/gateway.h"
#include "shrinkage/plans.h"

void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[])
{
    host::run_plan(shrinkage::plan_ortho_denoise, nlhs, plhs, nrhs, prhs);
}
