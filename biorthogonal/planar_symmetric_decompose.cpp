// planar_symmetric_decompose(x, L, h, f): symmetric biorthogonal wavelet analysis, periodized, of
// a square image of side 2^J down to level L with analysis filter h and its dual f.

#include "biorthogonal/plans.h"
#include "host/gateway.h"

void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[])
{
    host::run_plan(biorthogonal::plan_planar_symmetric_decompose, nlhs, plhs, nrhs, prhs);
}
