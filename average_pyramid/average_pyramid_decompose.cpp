// average_pyramid_decompose(x, L, degree): the average-interpolating pyramid of a signal of
// length 3^J down to the coarse level L, as a 1 x 2n row.

#include "average_pyramid/pyramid.h"
#include "host/arguments.h"
#include "host/result.h"
#include "host/scratch.h"

void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[])
{
    // Its messages name pyramid_decompose, whose arguments it takes and whose layout it writes:
    // callers that handle the median pyramid's errors handle these too. Identifiers name it.
    const host::Plugin plugin{"average_pyramid_decompose", "pyramid_decompose"};
    host::require_counts(plugin, nrhs, nlhs, 3, host::message::three_inputs);
    const host::TriadicPyramid p =
        host::triadic_pyramid(prhs[0], prhs[1], prhs[2], plugin, host::TriadicLayout::signal);

    plhs[0] = host::unfilled_pyramid(p.n, p.L, p.J);
    const host::Scratch work(5, p.n / 3);
    average_pyramid::fwtave(mxGetPr(prhs[0]), p.L, p.degree, mxGetPr(plhs[0]), p.n, p.J,
                            work.data());
}
