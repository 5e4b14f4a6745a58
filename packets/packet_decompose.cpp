// packet_decompose(x, D, h): the wavelet packet table of a signal (the first column of a matrix)
// to depth D with low-pass filter h: n rows, D + 1 columns, blocks in sequency order.

#include "host/arguments.h"
#include "kernels/filters.h"
#include "packets/packet_table.h"

void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[])
{
    if (nrhs != 3) host::fail("packet_decompose requires three input arguments.");
    if (nlhs != 1) host::fail("packet_decompose requires one output argument.");
    const host::DyadicSignal s =
        host::first_column_signal(prhs[0], "packet_decompose", "packet_decompose requires dyadic length");
    const int D = host::integer_argument(prhs[1], "packet_decompose", "depth", host::Rounding::half_up);
    const host::Filter h = host::filter(prhs[2], "packet_decompose");
    if (D > s.J) host::fail("packet_decompose requires D < log_2(n)");  // D = J is accepted
    if (D < 0) host::fail("packet_decompose requires D >= 0");

    plhs[0] = mxCreateDoubleMatrix_700(s.n, D + 1, mxREAL);
    mxArray* scratch = mxCreateDoubleMatrix_700(s.n, 4, mxREAL);
    mxArray* g = mxCreateDoubleMatrix_700(h.m, 1, mxREAL);
    kernels::mirrorfilt(h.taps, mxGetPr(g), h.m);

    packets::wpd(mxGetPr(prhs[0]), s.n, D, mxGetPr(g), h.taps, h.m, mxGetPr(plhs[0]),
                 mxGetPr(scratch));

    mxDestroyArray(scratch);
    mxDestroyArray(g);
}
