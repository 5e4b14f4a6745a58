// planar_decompose(x, L, h): periodized orthogonal wavelet analysis of a square image of side 2^J
// down to level L with low-pass filter h.

#include "host/arguments.h"
#include "host/result.h"
#include "host/scratch.h"
#include "kernels/filters.h"
#include "orthogonal/planar.h"

void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[])
{
    const host::Plugin p = "planar_decompose";
    // Its count message writes "3", unlike the other plug-ins' words (see host/messages.h).
    host::require_counts(p, nrhs, nlhs, 3, host::message::planar_inputs);
    const host::SquareImage s = host::square_image(prhs[0], p);
    const int L = host::rounded_level(prhs[1], p);
    const host::Filter h = host::filter(prhs[2], p);

    plhs[0] = host::unfilled_matrix(s.n, s.n);
    const host::Scratch scratch(s.n, 3);
    const host::Scratch g(h.m, 1);
    kernels::mirrorfilt(h.taps, g.data(), h.m);

    orthogonal::dpwt2(mxGetPr(prhs[0]), s.n, s.n, L, s.J, g.data(), h.taps, h.m, mxGetPr(plhs[0]),
                      scratch.data());
}
