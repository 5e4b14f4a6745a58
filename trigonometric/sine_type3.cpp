// sine_type3(x): the orthonormal DST-III (the inverse of sine_type2) of a signal of dyadic
// length, a row or a column; of a matrix, its first column only (its other columns stay zero).

#include "kernels/hartley.h"
#include "trigonometric/hartley_gateway.h"

void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[])
{
    trigonometric::run_transform(nlhs, plhs, nrhs, prhs, "sine_type3", kernels::idst);
}
