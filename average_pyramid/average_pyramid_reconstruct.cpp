// average_pyramid_reconstruct(wc, L, degree): inverts average_pyramid_decompose; returns the
// 1 x n signal. Its messages name pyramid_reconstruct.

#include "average_pyramid/pyramid.h"
#include "host/arguments.h"

void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[])
{
    if (nrhs != 3) host::fail("pyramid_reconstruct requires three input arguments.");
    if (nlhs != 1) host::fail("pyramid_reconstruct requires one output argument.");
    const host::TriadicPyramid p = host::triadic_pyramid(
        prhs[0], prhs[1], prhs[2], "pyramid_reconstruct", host::TriadicLayout::coefficients,
        "Input WC to pyramid_reconstruct is of incompatible size");

    plhs[0] = mxCreateDoubleMatrix_700(1, p.n, mxREAL);
    average_pyramid::iwtave(mxGetPr(prhs[0]), p.L, p.degree, mxGetPr(plhs[0]), p.n, p.J);
}
