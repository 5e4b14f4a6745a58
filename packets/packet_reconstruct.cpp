// packet_reconstruct(table, h): the signal, 1 x n, from a wavelet packet table of n rows and
// D + 1 columns that holds the coefficients of one basis and zeros elsewhere.

#include "host/arguments.h"
#include "host/result.h"
#include "host/scratch.h"
#include "kernels/filters.h"
#include "packets/packet_table.h"

void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[])
{
    const host::Plugin p = "packet_reconstruct";
    host::require_counts(p, nrhs, nlhs, 2, host::message::two_inputs);
    const host::DyadicTable t = host::dyadic_table(prhs[0], p);
    const host::Filter h = host::filter(prhs[1], p);
    host::require_table_depth(prhs[0], t, p);

    plhs[0] = host::unfilled_matrix(1, t.n);
    const host::Scratch scratch(t.n, 3);
    const host::Scratch g(h.m, 1);
    kernels::mirrorfilt(h.taps, g.data(), h.m);

    packets::wpsynthesis(mxGetPr(plhs[0]), t.n, t.D, g.data(), h.taps, h.m, mxGetPr(prhs[0]),
                         scratch.data());
}
