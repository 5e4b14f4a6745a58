// stationary_decompose(x, L, h): the translation-invariant table of a signal (the first column of
// a matrix) down to level L with low-pass filter h: n rows, J - L + 1 columns.

#include "host/arguments.h"
#include "host/result.h"
#include "host/scratch.h"
#include "kernels/filters.h"
#include "stationary/translation_invariant.h"

void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[])
{
    const host::Plugin p = "stationary_decompose";
    // Its output count, length and depth messages name the transform and the analysis routine
    // (see host/messages.h); the others name the plug-in.
    host::require_counts(p, nrhs, nlhs, 3, host::message::three_inputs,
                         host::message::stationary_output);
    const host::DyadicSignal s =
        host::first_column_signal(prhs[0], p, host::message::stationary_dyadic_length);
    const int L = host::rounded_level(prhs[1], p);
    const host::Filter h = host::filter(prhs[2], p);
    const int D = host::take(p, host::rules::stationary_stages(L, s.J));

    plhs[0] = host::unfilled_matrix(s.n, D + 1);
    const host::Scratch scratch(s.n, 6);
    const host::Scratch g(h.m, 1);
    kernels::mirrorfilt(h.taps, g.data(), h.m);

    stationary::tiwt(mxGetPr(prhs[0]), s.n, D, g.data(), h.taps, h.m, mxGetPr(plhs[0]),
                     scratch.data());
}
