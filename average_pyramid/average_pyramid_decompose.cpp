// average_pyramid_decompose(x, L, degree): the average-interpolating pyramid of a signal of
// length 3^J down to the coarse level L, as a 1 x 2n row. Its messages name pyramid_decompose.

#include "average_pyramid/pyramid.h"
#include "host/arguments.h"

void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[])
{
    if (nrhs != 3) host::fail("pyramid_decompose requires three input arguments.");
    if (nlhs != 1) host::fail("pyramid_decompose requires one output argument.");
    const host::TriadicPyramid p =
        host::triadic_pyramid(prhs[0], prhs[1], prhs[2], "pyramid_decompose", host::TriadicLayout::signal,
                              "pyramid_decompose requires triadic length input");

    plhs[0] = mxCreateDoubleMatrix_700(1, 2 * p.n, mxREAL);
    mxArray* duplicate = mxCreateDoubleMatrix_700(1, p.n, mxREAL);  // as the median gateway's
    const double* x = mxGetPr(prhs[0]);
    double* work = mxGetPr(duplicate);
    for (int i = 0; i < p.n; ++i) work[i] = x[i];

    average_pyramid::fwtave(work, p.L, p.degree, mxGetPr(plhs[0]), p.n, p.J);

    mxDestroyArray(duplicate);
}
