// planar_reconstruct(wc, L, h): inverts planar_decompose for a square image of side 2^J.

#include <algorithm>

#include "host/arguments.h"
#include "host/result.h"
#include "host/scratch.h"
#include "kernels/filters.h"
#include "orthogonal/planar.h"

void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[])
{
    const host::Plugin p = "planar_reconstruct";
    host::require_counts(p, nrhs, nlhs, 3, host::message::planar_inputs);
    // Its length message names the short form of its name (see host/messages.h).
    const host::SquareImage s =
        host::square_image(prhs[0], p, host::message::planar_reconstruct_sides);
    // Levels outside 0 .. J are read as the analysis produces them: below 0 as 0, above J as J.
    const int L = std::clamp(host::rounded_level(prhs[1], p), 0, s.J);
    const host::Filter h = host::filter(prhs[2], p);

    plhs[0] = host::unfilled_matrix(s.n, s.n);
    const host::Scratch scratch(s.n, 4);
    const host::Scratch g(h.m, 1);
    kernels::mirrorfilt(h.taps, g.data(), h.m);

    orthogonal::idpwt2(mxGetPr(prhs[0]), s.n, s.n, L, s.J, g.data(), h.taps, h.m, mxGetPr(plhs[0]),
                       scratch.data());
}
