// planar_packet_decompose(x, D, h): the two-dimensional wavelet packet table of a square image to
// depth D with low-pass filter h: n rows, n (D + 1) columns, plane d at columns d n .. (d+1) n - 1.

#include "host/gateway.h"
#include "packets/plans.h"

void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[])
{
    host::run_plan(packets::plan_planar_packet_decompose, nlhs, plhs, nrhs, prhs);
}
