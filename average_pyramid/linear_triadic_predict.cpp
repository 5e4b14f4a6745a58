// linear_triadic_predict(s, degree): the 3n values of the linear triadic refinement of s
// (degree 2), or s with every value three times (degree 0), as a 1 x 3n row; other degrees give
// zeros.

#include "average_pyramid/linear_refine.h"
#include "host/arguments.h"
#include "host/result.h"

void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[])
{
    const host::Plugin p = "linear_triadic_predict";
    host::require_counts(p, nrhs, nlhs, 2, host::message::two_inputs);
    const int degree = host::triadic_degree(prhs[1], p);
    const int n = host::refinement_length(prhs[0], degree, p);

    // Degrees 0 and 2 write every value; the others write none and give zeros.
    plhs[0] = degree == 0 || degree == 2 ? host::unfilled_matrix(1, 3 * static_cast<std::size_t>(n))
                                         : mxCreateDoubleMatrix_700(1, 3 * n, mxREAL);
    average_pyramid::LMIRefineSeq(mxGetPr(prhs[0]), mxGetPr(plhs[0]), n, degree);
}
