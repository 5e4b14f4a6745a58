// planar_reconstruct(wc, L, h): inverts planar_decompose for a square image of side 2^J.

#include "host/gateway.h"
#include "orthogonal/plans.h"

void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[])
{
    host::run_plan(orthogonal::plan_planar_reconstruct, nlhs, plhs, nrhs, prhs);
}
