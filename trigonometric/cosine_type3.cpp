// cosine_type3(x): the orthonormal DCT-III (the inverse of cosine_type2) of a signal of dyadic
// length, a row or a column, or of every column of a matrix.

#include "host/gateway.h"
#include "trigonometric/plans.h"

void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[])
{
    host::run_plan(trigonometric::plan_cosine_type3, nlhs, plhs, nrhs, prhs);
}
