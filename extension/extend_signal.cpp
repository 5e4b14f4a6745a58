// extend_signal: extension of a signal to the next length the transforms take.

#include "extension/plans.h"
#include "host/gateway.h"

void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[])
{
    host::run_plan(extension::plan_extend_signal, nlhs, plhs, nrhs, prhs);
}
