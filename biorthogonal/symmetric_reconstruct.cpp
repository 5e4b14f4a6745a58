// symmetric_reconstruct(wc, L, h, f): inverts symmetric_decompose given the same two filters.

#include <algorithm>

#include "biorthogonal/symmetric.h"
#include "host/arguments.h"
#include "host/result.h"
#include "host/scratch.h"

void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[])
{
    const host::Plugin p = "symmetric_reconstruct";
    host::require_counts(p, nrhs, nlhs, 4, host::message::four_inputs);
    const host::DyadicSignal s = host::dyadic_signal(prhs[0], p);
    // Levels outside 0 .. J are read as the analysis produces them: below 0 as 0, above J as J.
    const int L = std::clamp(host::rounded_level(prhs[1], p), 0, s.J);
    const host::Filter h = host::filter(prhs[2], p);
    const host::Filter f = host::filter(prhs[3], p);

    plhs[0] = host::unfilled_matrix(s.rows, s.cols);
    if (s.ncols == 0) return;  // n x 0: no signals, and no scratch for them
    const host::Scratch scratch(s.n, 1);
    const host::Scratch v(h.m, 1);
    biorthogonal::mirrorsymmfilt(h.taps, v.data(), h.m);

    biorthogonal::idpwt(mxGetPr(prhs[0]), s.n, s.ncols, L, s.J, v.data(), f.taps, h.m, f.m,
                        mxGetPr(plhs[0]), scratch.data());
}
