// bayes_threshold: the BayesShrink threshold of a subband.

#include "host/gateway.h"
#include "shrinkage/plans.h"

void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[])
{
    host::run_plan(shrinkage::plan_bayes_threshold, nlhs, plhs, nrhs, prhs);
}
