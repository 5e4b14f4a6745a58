// stationary_reconstruct(table, h): the signal, 1 x n, from a translation-invariant table of n rows
// and D + 1 columns, averaged over the circular shifts the table holds.

#include "host/arguments.h"
#include "host/result.h"
#include "host/scratch.h"
#include "kernels/filters.h"
#include "stationary/translation_invariant.h"

void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[])
{
    const host::Plugin p = "stationary_reconstruct";
    host::require_counts(p, nrhs, nlhs, 2, host::message::two_inputs);
    const host::DyadicTable t = host::dyadic_table(prhs[0], p);
    const host::Filter h = host::filter(prhs[1], p);
    host::require_table_depth(prhs[0], t, p);

    plhs[0] = host::unfilled_matrix(1, t.n);
    const host::Scratch scratch(t.n, 6);
    const host::Scratch g(h.m, 1);
    kernels::mirrorfilt(h.taps, g.data(), h.m);

    stationary::tiwtsynthesis(mxGetPr(plhs[0]), t.n, t.D, g.data(), h.taps, h.m, mxGetPr(prhs[0]),
                              scratch.data());
}
