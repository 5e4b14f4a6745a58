// stationary_reconstruct(table, h): the signal, 1 x n, from a translation-invariant table of n rows
// and D + 1 columns, averaged over the circular shifts the table holds.

#include "host/gateway.h"
#include "stationary/plans.h"

void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[])
{
    host::run_plan(stationary::plan_stationary_reconstruct, nlhs, plhs, nrhs, prhs);
}
