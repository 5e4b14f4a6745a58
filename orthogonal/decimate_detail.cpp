// decimate_detail(x, h): one analysis stage, high-pass filtering with mirrorfilt(h) keeping
// every second value: n/2 detail values.

#include "host/gateway.h"
#include "orthogonal/plans.h"

void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[])
{
    host::run_plan(orthogonal::plan_decimate_detail, nlhs, plhs, nrhs, prhs);
}
