// create_and_fill(rows, cols): a rows x cols matrix of ones, and nothing else. The floor of any
// plug-in with an output of that size when called from Octave: the array is made and written
// once, as a transform writes its result.

#include <mex.h>

#include <cstddef>

void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[])
{
    if (nrhs != 2 || nlhs > 1) mexErrMsgTxt("usage: y = create_and_fill(rows, cols)");
    const std::size_t rows = static_cast<std::size_t>(mxGetScalar(prhs[0]));
    const std::size_t cols = static_cast<std::size_t>(mxGetScalar(prhs[1]));
    plhs[0] = mxCreateDoubleMatrix(rows, cols, mxREAL);
    double* y = mxGetPr(plhs[0]);
    for (std::size_t i = 0; i < rows * cols; ++i) y[i] = 1.0;
}
