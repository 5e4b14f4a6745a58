// pyramid_reconstruct(wc, L, degree): inverts pyramid_decompose; returns the 1 x n signal.

#include "host/arguments.h"
#include "host/result.h"
#include "host/scratch.h"
#include "median_pyramid/pyramid.h"

// Validates the call and its arguments first, then lets iwtmed write the signal straight into the
// returned array.
void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[])
{
    const host::Plugin plugin = "pyramid_reconstruct";
    host::require_counts(plugin, nrhs, nlhs, 3, host::message::three_inputs);
    const host::TriadicPyramid p =
        host::triadic_pyramid(prhs[0], prhs[1], prhs[2], plugin, host::TriadicLayout::coefficients);

    // p.n counts signal samples, half the coefficients: 18 coefficients give 1 x 9. It can start
    // unfilled because iwtmed writes all n values.
    plhs[0] = host::unfilled_matrix(1, p.n);
    // The inverse needs n scratch values, not the forward transform's 4n.
    const host::Scratch work(1, p.n);
    median_pyramid::iwtmed(mxGetPr(prhs[0]), p.L, p.degree, mxGetPr(plhs[0]), p.n, p.J,
                           work.data());
}
