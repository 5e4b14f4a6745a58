// interpolate_detail(x, h): one synthesis stage, zero insertion followed by high-pass
// filtering with mirrorfilt(h): 2n values.

#include "host/gateway.h"
#include "orthogonal/plans.h"

void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[])
{
    host::run_plan(orthogonal::plan_interpolate_detail, nlhs, plhs, nrhs, prhs);
}
