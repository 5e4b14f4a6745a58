// [pruned, blocks] = best_basis(table, cost, parameter): the best basis of a wavelet packet or
// cosine packet table for an additive cost named by a string. pruned is the table with every
// entry outside the basis set to zero; blocks lists the basis as (level, block) rows.

#include "basis_search/plans.h"
#include "host/gateway.h"

void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[])
{
    host::run_plan(basis_search::plan_best_basis, nlhs, plhs, nrhs, prhs);
}
