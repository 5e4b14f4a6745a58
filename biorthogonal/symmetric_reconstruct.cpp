// symmetric_reconstruct(wc, L, h, f): inverts symmetric_decompose given the same two filters.

#include "biorthogonal/plans.h"
#include "host/gateway.h"

void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[])
{
    host::run_plan(biorthogonal::plan_symmetric_reconstruct, nlhs, plhs, nrhs, prhs);
}
