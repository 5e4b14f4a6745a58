// ortho_decompose(x, L, h): periodized orthogonal wavelet analysis of a signal, or of every column
// of a matrix, down to level L with low-pass filter h.

#include "host/arguments.h"
#include "kernels/filters.h"
#include "orthogonal/pyramid.h"

void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[])
{
    if (nrhs != 3) host::fail("ortho_decompose requires three input arguments.");
    if (nlhs != 1) host::fail("ortho_decompose requires one output argument.");
    const host::DyadicSignal s =
        host::dyadic_signal(prhs[0], "ortho_decompose", "ortho_decompose requires dyadic length");
    const int L = host::rounded_level(prhs[1], "ortho_decompose");
    const host::Filter h = host::filter(prhs[2], "ortho_decompose");

    plhs[0] = mxCreateDoubleMatrix_700(s.rows, s.cols, mxREAL);
    if (s.ncols == 0) return;  // n x 0: no signals, and no scratch for them
    mxArray* scratch = mxCreateDoubleMatrix_700(s.n, 1, mxREAL);
    mxArray* g = mxCreateDoubleMatrix_700(h.m, 1, mxREAL);
    kernels::mirrorfilt(h.taps, mxGetPr(g), h.m);

    orthogonal::dpwt(mxGetPr(prhs[0]), s.n, s.ncols, L, s.J, mxGetPr(g), h.taps, h.m,
                     mxGetPr(plhs[0]), mxGetPr(scratch));

    mxDestroyArray(scratch);
    mxDestroyArray(g);
}
