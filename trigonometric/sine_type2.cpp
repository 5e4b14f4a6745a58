// sine_type2(x): the orthonormal DST-II of a signal of dyadic length, a row or a column;
// of a matrix, its first column only (the other columns of the output stay zero).

#include "kernels/hartley.h"
#include "trigonometric/hartley_gateway.h"

void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[])
{
    trigonometric::run_transform(nlhs, plhs, nrhs, prhs, "sine_type2", kernels::dst);
}
