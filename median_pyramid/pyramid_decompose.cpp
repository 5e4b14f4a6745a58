// pyramid_decompose(x, L, degree): the median-interpolating pyramid of a signal of length 3^J,
// from level J down to the coarse level L, as a 1 x 2n row.

#include "host/arguments.h"
#include "host/result.h"
#include "host/scratch.h"
#include "median_pyramid/pyramid.h"

void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[])
{
    const host::Plugin plugin = "pyramid_decompose";
    host::require_counts(plugin, nrhs, nlhs, 3, host::message::three_inputs);
    const host::TriadicPyramid p =
        host::triadic_pyramid(prhs[0], prhs[1], prhs[2], plugin, host::TriadicLayout::signal);

    plhs[0] = host::unfilled_pyramid(p.n, p.L, p.J);
    const host::Scratch work(4, p.n);
    median_pyramid::fwtmed(mxGetPr(prhs[0]), p.L, p.degree, mxGetPr(plhs[0]), p.n, p.J,
                           work.data());
}
