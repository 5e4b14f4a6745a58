// packet_reconstruct(table, h): the signal, 1 x n, from a wavelet packet table of n rows and
// D + 1 columns that holds the coefficients of one basis and zeros elsewhere.

#include "host/gateway.h"
#include "packets/plans.h"

void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[])
{
    host::run_plan(packets::plan_packet_reconstruct, nlhs, plhs, nrhs, prhs);
}
