// cospacket_reconstruct(table, ...): the 1 x n signal rebuilt from a cosine packet table of n rows
// and D + 1 columns, the sum of the inversions of all columns. A basis is passed as a table that
// is zero outside its blocks. Inputs after the first are ignored.
// Largest safe input: each column's DCT-IVs as in cosine_type4, and the sum of the columns'
// inversions below 2^1024: a full table of depth D rebuilds (D + 1) x.

#include <cstddef>

#include "cosine_packets/local_cosine.h"
#include "host/arguments.h"
#include "host/scratch.h"

void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[])
{
    const host::Plugin p = "cospacket_reconstruct";
    host::require_counts(p, nrhs, nlhs, 1, host::message::one_input, host::message::one_output,
                         true);
    const host::DyadicTable t = host::dyadic_table(prhs[0], p);
    host::require_table_depth(prhs[0], t, p);
    // Work arrays of 14n doubles were addressed with int lengths: the limit stays.
    host::require(p,
                  host::rules::derived_size(14, t.n, host::message::cospacket_synthesis_work_size,
                                            mxGetM(prhs[0]), mxGetN(prhs[0])));

    const std::size_t n = t.n;
    plhs[0] = mxCreateDoubleMatrix_700(1, n, mxREAL);
    // The DCT-IV's work array of 8n on its own, so that it stays within what the scratch pool
    // keeps between calls up to n = 2^20; a level and its accumulator; the halves of the bell.
    const host::Scratch work(8 * n, 1);
    const host::Scratch level(n, 2);
    const std::size_t h = (n >> t.D) / 2;
    const host::Scratch bell(2 * h, 1);
    cosine_packets::cpsynthesis(mxGetPr(prhs[0]), t.n, t.D, mxGetPr(plhs[0]), bell.data(),
                                bell.data() + h, level.data(), level.data() + n, work.data());
}
