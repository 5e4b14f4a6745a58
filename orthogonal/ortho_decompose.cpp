// ortho_decompose(x, L, h): periodized orthogonal wavelet analysis of a signal, or of every column
// of a matrix, down to level L with low-pass filter h.

#include "host/arguments.h"
#include "host/result.h"
#include "host/scratch.h"
#include "kernels/filters.h"
#include "orthogonal/pyramid.h"

void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[])
{
    const host::Plugin p = "ortho_decompose";
    host::require_counts(p, nrhs, nlhs, 3, host::message::three_inputs);
    const host::DyadicSignal s = host::dyadic_signal(prhs[0], p);
    const int L = host::rounded_level(prhs[1], p);
    const host::Filter h = host::filter(prhs[2], p);

    plhs[0] = host::unfilled_matrix(s.rows, s.cols);
    if (s.ncols == 0) return;  // n x 0: no signals, and no scratch for them
    const host::Scratch scratch(s.n, 1);
    const host::Scratch g(h.m, 1);
    kernels::mirrorfilt(h.taps, g.data(), h.m);

    orthogonal::dpwt(mxGetPr(prhs[0]), s.n, s.ncols, L, s.J, g.data(), h.taps, h.m,
                     mxGetPr(plhs[0]), scratch.data());
}
