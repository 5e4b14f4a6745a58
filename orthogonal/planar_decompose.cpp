// planar_decompose(x, L, h): periodized orthogonal wavelet analysis of a square image of side 2^J
// down to level L with low-pass filter h.

#include "host/gateway.h"
#include "orthogonal/plans.h"

void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[])
{
    host::run_plan(orthogonal::plan_planar_decompose, nlhs, plhs, nrhs, prhs);
}
