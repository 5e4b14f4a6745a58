// ortho_decompose(x, L, h): periodized orthogonal wavelet analysis of a signal, or of every column
// of a matrix, down to level L with low-pass filter h.

#include "host/gateway.h"
#include "orthogonal/plans.h"

void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[])
{
    host::run_plan(orthogonal::plan_ortho_decompose, nlhs, plhs, nrhs, prhs);
}
