// packet_reconstruct(table, h): the signal, 1 x n, from a wavelet packet table of n rows and
// D + 1 columns that holds the coefficients of one basis and zeros elsewhere.

#include "host/arguments.h"
#include "kernels/filters.h"
#include "packets/packet_table.h"

void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[])
{
    const host::Plugin p = "packet_reconstruct";
    host::require_counts(p, nrhs, nlhs, 2, host::message::two_inputs);
    const host::DyadicTable t = host::dyadic_table(prhs[0], p);
    const host::Filter h = host::filter(prhs[1], p);
    host::require_table_depth(prhs[0], t, p);

    plhs[0] = mxCreateDoubleMatrix_700(1, t.n, mxREAL);
    mxArray* scratch = mxCreateDoubleMatrix_700(t.n, 3, mxREAL);
    mxArray* g = mxCreateDoubleMatrix_700(h.m, 1, mxREAL);
    kernels::mirrorfilt(h.taps, mxGetPr(g), h.m);

    packets::wpsynthesis(mxGetPr(plhs[0]), t.n, t.D, mxGetPr(g), h.taps, h.m, mxGetPr(prhs[0]),
                         mxGetPr(scratch));

    mxDestroyArray(scratch);
    mxDestroyArray(g);
}
