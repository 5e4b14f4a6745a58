// average_pyramid_reconstruct(wc, L, degree): inverts average_pyramid_decompose; returns the
// 1 x n signal.

#include "average_pyramid/pyramid.h"
#include "host/arguments.h"
#include "host/result.h"
#include "host/scratch.h"

void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[])
{
    // Its messages name pyramid_reconstruct, as average_pyramid_decompose's name pyramid_decompose.
    const host::Plugin plugin{"average_pyramid_reconstruct", "pyramid_reconstruct"};
    host::require_counts(plugin, nrhs, nlhs, 3, host::message::three_inputs);
    const host::TriadicPyramid p =
        host::triadic_pyramid(prhs[0], prhs[1], prhs[2], plugin, host::TriadicLayout::coefficients);

    plhs[0] = host::unfilled_matrix(1, p.n);
    const host::Scratch work(1, p.n);
    average_pyramid::iwtave(mxGetPr(prhs[0]), p.L, p.degree, mxGetPr(plhs[0]), p.n, p.J,
                            work.data());
}
