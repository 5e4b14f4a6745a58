// interpolate_coarse(x, h): one synthesis stage, zero insertion followed by low-pass filtering
// with h: 2n values.

#include "host/gateway.h"
#include "orthogonal/plans.h"

void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[])
{
    host::run_plan(orthogonal::plan_interpolate_coarse, nlhs, plhs, nrhs, prhs);
}
