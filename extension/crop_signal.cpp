// crop_signal: the samples of a signal that extend_signal extended.

#include "extension/plans.h"
#include "host/gateway.h"

void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[])
{
    host::run_plan(extension::plan_crop_signal, nlhs, plhs, nrhs, prhs);
}
