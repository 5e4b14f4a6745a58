// sine_type2(x): the orthonormal DST-II of a signal of dyadic length, a row or a column,
// or of every column of a matrix.

#include "host/gateway.h"
#include "trigonometric/plans.h"

void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[])
{
    host::run_plan(trigonometric::plan_sine_type2, nlhs, plhs, nrhs, prhs);
}
