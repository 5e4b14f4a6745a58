// stationary_decompose(x, L, h): the translation-invariant table of a signal (the first column of
// a matrix) down to level L with low-pass filter h: n rows, J - L + 1 columns.

#include "host/gateway.h"
#include "stationary/plans.h"

void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[])
{
    host::run_plan(stationary::plan_stationary_decompose, nlhs, plhs, nrhs, prhs);
}
