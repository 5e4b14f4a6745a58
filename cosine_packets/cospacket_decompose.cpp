// cospacket_decompose(x, D, unused): the cosine packet table of a signal of dyadic length (the
// first column of a matrix) down to depth D, n rows and D + 1 columns. The third input must be
// present and is not read.
// Largest safe input: a fold grows a block by at most sqrt 2, then each block's DCT-IV is finite
// while sqrt(2/L) sum |folded block| is below 2^1022 (see cosine_type4); random signals stay
// finite up to a peak of 2^1022.

#include "cosine_packets/plans.h"
#include "host/gateway.h"

void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[])
{
    host::run_plan(cosine_packets::plan_cospacket_decompose, nlhs, plhs, nrhs, prhs);
}
