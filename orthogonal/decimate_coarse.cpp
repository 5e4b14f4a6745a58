// decimate_coarse(x, h): one analysis stage, low-pass filtering with h keeping every second
// value: n/2 coarse values.

#include "host/gateway.h"
#include "orthogonal/plans.h"

void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[])
{
    host::run_plan(orthogonal::plan_decimate_coarse, nlhs, plhs, nrhs, prhs);
}
