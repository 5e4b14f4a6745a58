// symmetric_decompose(x, L, h, f): symmetric biorthogonal wavelet analysis of a signal, or of
// every column of a matrix, down to level L with analysis low-pass filter h and dual filter f.

#include "biorthogonal/symmetric.h"
#include "host/arguments.h"
#include "host/result.h"
#include "host/scratch.h"

void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[])
{
    const host::Plugin p = "symmetric_decompose";
    host::require_counts(p, nrhs, nlhs, 4, host::message::four_inputs);
    const host::DyadicSignal s = host::dyadic_signal(prhs[0], p);
    const int L = host::rounded_level(prhs[1], p);
    const host::Filter h = host::filter(prhs[2], p);
    const host::Filter f = host::filter(prhs[3], p);

    plhs[0] = host::unfilled_matrix(s.rows, s.cols);
    if (s.ncols == 0) return;  // n x 0: no signals, and no scratch for them
    const host::Scratch scratch(s.n, 1);
    const host::Scratch g(f.m, 1);
    biorthogonal::mirrorsymmfilt(f.taps, g.data(), f.m);

    biorthogonal::dpwt(mxGetPr(prhs[0]), s.n, s.ncols, L, s.J, g.data(), h.taps, h.m, f.m,
                       mxGetPr(plhs[0]), scratch.data());
}
