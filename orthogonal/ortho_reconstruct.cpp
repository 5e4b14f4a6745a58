// ortho_reconstruct(wc, L, h): inverts ortho_decompose for a signal or every column of a matrix.

#include "host/gateway.h"
#include "orthogonal/plans.h"

void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[])
{
    host::run_plan(orthogonal::plan_ortho_reconstruct, nlhs, plhs, nrhs, prhs);
}
