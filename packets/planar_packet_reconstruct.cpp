// planar_packet_reconstruct(table, h): the n x n image from a two-dimensional wavelet packet table
// holding one basis (zeros elsewhere).

#include "host/gateway.h"
#include "packets/plans.h"

void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[])
{
    host::run_plan(packets::plan_planar_packet_reconstruct, nlhs, plhs, nrhs, prhs);
}
