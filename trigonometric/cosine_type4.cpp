// cosine_type4(x): the orthonormal DCT-IV of a signal of dyadic length, a row or a column, or of
// every column of a matrix; the output has the input's shape. The transform is its own inverse.

#include "host/gateway.h"
#include "trigonometric/plans.h"

void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[])
{
    host::run_plan(trigonometric::plan_cosine_type4, nlhs, plhs, nrhs, prhs);
}
