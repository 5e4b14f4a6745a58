// packet_decompose(x, D, h): the wavelet packet table of a signal (the first column of a matrix)
// to depth D with low-pass filter h: n rows, D + 1 columns, blocks in sequency order.

#include "host/gateway.h"
#include "packets/plans.h"

void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[])
{
    host::run_plan(packets::plan_packet_decompose, nlhs, plhs, nrhs, prhs);
}
