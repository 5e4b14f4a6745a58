// sure_threshold: the threshold minimising Stein's unbiased risk estimate (hybrid SURE).

#include "host/gateway.h"
#include "shrinkage/plans.h"

void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[])
{
    host::run_plan(shrinkage::plan_sure_threshold, nlhs, plhs, nrhs, prhs);
}
