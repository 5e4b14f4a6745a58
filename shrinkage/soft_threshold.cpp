// soft_threshold: soft thresholding of an array: every value moved toward zero by the threshold.

#include "host/gateway.h"
#include "shrinkage/plans.h"

void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[])
{
    host::run_plan(shrinkage::plan_soft_threshold, nlhs, plhs, nrhs, prhs);
}
