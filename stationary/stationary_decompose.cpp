// stationary_decompose(x, L, h): the translation-invariant table of a signal (the first column of
// a matrix) down to level L with low-pass filter h: n rows, J - L + 1 columns.

#include "host/arguments.h"
#include "kernels/filters.h"
#include "stationary/translation_invariant.h"

void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[])
{
    if (nrhs != 3) host::fail("stationary_decompose requires three input arguments.");
    if (nlhs != 1) host::fail("stationary_transform requires one output argument.");
    const host::DyadicSignal s = host::first_column_signal(prhs[0], "stationary_decompose",
                                                     "stationary_transform requires dyadic length");
    const int L = host::rounded_level(prhs[1], "stationary_decompose");
    const host::Filter h = host::filter(prhs[2], "stationary_decompose");
    if (L < 0) host::fail("TIWTAnalysis requires D < log_2(n)");
    const int D = s.J - L;  // L >= 0 here, so this cannot overflow
    if (D < 0) host::fail("TIWTAnalysis requires D >= 0");

    plhs[0] = mxCreateDoubleMatrix_700(s.n, D + 1, mxREAL);
    mxArray* scratch = mxCreateDoubleMatrix_700(s.n, 6, mxREAL);
    mxArray* g = mxCreateDoubleMatrix_700(h.m, 1, mxREAL);
    kernels::mirrorfilt(h.taps, mxGetPr(g), h.m);

    stationary::tiwt(mxGetPr(prhs[0]), s.n, D, mxGetPr(g), h.taps, h.m, mxGetPr(plhs[0]),
                     mxGetPr(scratch));

    mxDestroyArray(scratch);
    mxDestroyArray(g);
}
