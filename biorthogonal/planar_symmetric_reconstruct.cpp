// planar_symmetric_reconstruct(wc, L, h, f): the inverse of planar_symmetric_decompose, the
// synthesis of a square image of side 2^J from level L with the same h and f.

#include "biorthogonal/plans.h"
#include "host/gateway.h"

void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[])
{
    host::run_plan(biorthogonal::plan_planar_symmetric_reconstruct, nlhs, plhs, nrhs, prhs);
}
