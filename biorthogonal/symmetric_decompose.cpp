// symmetric_decompose(x, L, h, f): symmetric biorthogonal wavelet analysis of a signal, or of
// every column of a matrix, down to level L with analysis low-pass filter h and dual filter f.

#include "biorthogonal/plans.h"
#include "host/gateway.h"

void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[])
{
    host::run_plan(biorthogonal::plan_symmetric_decompose, nlhs, plhs, nrhs, prhs);
}
