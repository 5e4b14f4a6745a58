// garrote_threshold: non-negative garrote thresholding of an array, between hard and soft.

#include "host/gateway.h"
#include "shrinkage/plans.h"

void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[])
{
    host::run_plan(shrinkage::plan_garrote_threshold, nlhs, plhs, nrhs, prhs);
}
