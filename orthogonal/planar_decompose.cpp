// planar_decompose(x, L, h): periodized orthogonal wavelet analysis of a square image of side 2^J
// down to level L with low-pass filter h.

#include "host/arguments.h"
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

    plhs[0] = mxCreateDoubleMatrix_700(s.n, s.n, mxREAL);
    mxArray* scratch = mxCreateDoubleMatrix_700(s.n, 3, mxREAL);
    mxArray* g = mxCreateDoubleMatrix_700(h.m, 1, mxREAL);
    kernels::mirrorfilt(h.taps, mxGetPr(g), h.m);

    orthogonal::dpwt2(mxGetPr(prhs[0]), s.n, s.n, L, s.J, mxGetPr(g), h.taps, h.m,
                      mxGetPr(plhs[0]), mxGetPr(scratch));

    mxDestroyArray(scratch);
    mxDestroyArray(g);
}
