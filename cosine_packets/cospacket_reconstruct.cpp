// cospacket_reconstruct(table, ...): the 1 x n signal rebuilt from a cosine packet table of n rows
// and D + 1 columns, the sum of the inversions of all columns. A basis is passed as a table that
// is zero outside its blocks. Inputs after the first are ignored.
// Largest safe input: each column's DCT-IVs as in cosine_type4, and the sum of the columns'
// inversions below 2^1024: a full table of depth D rebuilds (D + 1) x.

#include "cosine_packets/plans.h"
#include "host/gateway.h"

void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[])
{
    host::run_plan(cosine_packets::plan_cospacket_reconstruct, nlhs, plhs, nrhs, prhs);
}
