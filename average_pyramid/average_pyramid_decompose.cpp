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
    // The driver works in its argument as the median driver does, so it gets a copy: x belongs to
    // the caller and must come back unchanged.
    const host::Scratch duplicate(1, p.n);
    const double* x = mxGetPr(prhs[0]);
    double* work = duplicate.data();
    for (int i = 0; i < p.n; ++i) work[i] = x[i];

    average_pyramid::fwtave(work, p.L, p.degree, mxGetPr(plhs[0]), p.n, p.J);
}
