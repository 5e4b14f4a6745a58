// universal_threshold: the universal threshold sigma sqrt(2 log n).

#include "host/gateway.h"
#include "shrinkage/plans.h"

void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[])
{
    host::run_plan(shrinkage::plan_universal_threshold, nlhs, plhs, nrhs, prhs);
}
