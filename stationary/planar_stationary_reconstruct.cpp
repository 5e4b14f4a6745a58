// planar_stationary_reconstruct(table, h): the n x n image from a planar translation-invariant
// table of n rows and n (3D + 1) columns, averaged over the circular shifts the table holds.

#include "host/gateway.h"
#include "stationary/plans.h"

void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[])
{
    host::run_plan(stationary::plan_planar_stationary_reconstruct, nlhs, plhs, nrhs, prhs);
}
