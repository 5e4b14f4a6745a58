// planar_reconstruct(wc, L, h): inverts planar_decompose for a square image of side 2^J.

#include <algorithm>

#include "host/arguments.h"
#include "kernels/filters.h"
#include "orthogonal/planar.h"

void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[])
{
    if (nrhs != 3) host::fail("planar_reconstruct requires 3 input arguments.");
    if (nlhs != 1) host::fail("planar_reconstruct requires one output argument.");
    const host::SquareImage s = host::square_image(prhs[0], "planar_reconstruct",
                                                   "planar_reconstruct requires a square array",
                                                   "planar_recon requires dyadic length sides");
    // Levels outside 0 .. J are read as the analysis produces them: below 0 as 0, above J as J.
    const int L = std::clamp(host::rounded_level(prhs[1], "planar_reconstruct"), 0, s.J);
    const host::Filter h = host::filter(prhs[2], "planar_reconstruct");

    plhs[0] = mxCreateDoubleMatrix_700(s.n, s.n, mxREAL);
    mxArray* scratch = mxCreateDoubleMatrix_700(s.n, 4, mxREAL);
    mxArray* g = mxCreateDoubleMatrix_700(h.m, 1, mxREAL);
    kernels::mirrorfilt(h.taps, mxGetPr(g), h.m);

    orthogonal::idpwt2(mxGetPr(prhs[0]), s.n, s.n, L, s.J, mxGetPr(g), h.taps, h.m,
                       mxGetPr(plhs[0]), mxGetPr(scratch));

    mxDestroyArray(scratch);
    mxDestroyArray(g);
}
