// packet_decompose(x, D, h): the wavelet packet table of a signal (the first column of a matrix)
// to depth D with low-pass filter h: n rows, D + 1 columns, blocks in sequency order.

#include "host/arguments.h"
#include "host/result.h"
#include "host/scratch.h"
#include "kernels/filters.h"
#include "packets/packet_table.h"

void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[])
{
    const host::Plugin p = "packet_decompose";
    host::require_counts(p, nrhs, nlhs, 3, host::message::three_inputs);
    const host::DyadicSignal s = host::first_column_signal(prhs[0], p);
    const int D = host::integer_argument(prhs[1], p, host::Rounding::half_up, host::rules::kDepth);
    const host::Filter h = host::filter(prhs[2], p);
    host::require(p, host::rules::packet_depth(D, s.J));  // D = J is accepted

    plhs[0] = host::unfilled_matrix(s.n, D + 1);
    const host::Scratch scratch(s.n, 4);
    const host::Scratch g(h.m, 1);
    kernels::mirrorfilt(h.taps, g.data(), h.m);

    packets::wpd(mxGetPr(prhs[0]), s.n, D, g.data(), h.taps, h.m, mxGetPr(plhs[0]), scratch.data());
}
