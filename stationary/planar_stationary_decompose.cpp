// planar_stationary_decompose(x, L, h): the translation-invariant table of a square image down to
// level L with low-pass filter h: n rows, n (3 (J - L) + 1) columns.

#include "host/gateway.h"
#include "stationary/plans.h"

void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[])
{
    host::run_plan(stationary::plan_planar_stationary_decompose, nlhs, plhs, nrhs, prhs);
}
