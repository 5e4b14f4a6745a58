// hard_threshold: hard thresholding of an array: the values above a threshold kept, the rest
// zeroed.

#include "host/gateway.h"
#include "shrinkage/plans.h"

void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[])
{
    host::run_plan(shrinkage::plan_hard_threshold, nlhs, plhs, nrhs, prhs);
}
