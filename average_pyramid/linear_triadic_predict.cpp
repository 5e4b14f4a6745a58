// linear_triadic_predict(s, degree): the 3n values of the linear triadic refinement of s
// (degree 2), or s with every value three times (degree 0), as a 1 x 3n row; other degrees give
// zeros.

#include "average_pyramid/linear_refine.h"
#include "host/arguments.h"

void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[])
{
    if (nrhs != 2) host::fail("linear_triadic_predict requires two input arguments.");
    if (nlhs != 1) host::fail("linear_triadic_predict requires one output argument.");
    const int degree = host::triadic_degree(prhs[1], "linear_triadic_predict");
    const int n = host::refinement_length(prhs[0], degree, "linear_triadic_predict");

    plhs[0] = mxCreateDoubleMatrix_700(1, 3 * n, mxREAL);
    average_pyramid::LMIRefineSeq(mxGetPr(prhs[0]), mxGetPr(plhs[0]), n, degree);
}
