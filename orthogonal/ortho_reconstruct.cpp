// ortho_reconstruct(wc, L, h): inverts ortho_decompose for a signal or every column of a matrix.

#include <algorithm>

#include "host/arguments.h"
#include "host/result.h"
#include "host/scratch.h"
#include "kernels/filters.h"
#include "orthogonal/pyramid.h"

void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[])
{
    const host::Plugin p = "ortho_reconstruct";
    host::require_counts(p, nrhs, nlhs, 3, host::message::three_inputs);
    const host::DyadicSignal s = host::dyadic_signal(prhs[0], p);
    // Levels outside 0 .. J are read as the analysis produces them: below 0 as 0, above J as J.
    const int L = std::clamp(host::rounded_level(prhs[1], p), 0, s.J);
    const host::Filter h = host::filter(prhs[2], p);

    plhs[0] = host::unfilled_matrix(s.rows, s.cols);
    if (s.ncols == 0) return;  // n x 0: no signals, and no scratch for them
    const host::Scratch scratch(s.n, 1);
    const host::Scratch g(h.m, 1);
    kernels::mirrorfilt(h.taps, g.data(), h.m);

    orthogonal::idpwt(mxGetPr(prhs[0]), s.n, s.ncols, L, s.J, g.data(), h.taps, h.m,
                      mxGetPr(plhs[0]), scratch.data());
}
