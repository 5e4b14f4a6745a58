// cospacket_decompose(x, D, unused): the cosine packet table of a signal of dyadic length (the
// first column of a matrix) down to depth D, n rows and D + 1 columns. The third input must be
// present and is not read.
// Largest safe input: a fold grows a block by at most sqrt 2, then each block's DCT-IV is finite
// while sqrt(2/L) sum |folded block| is below 2^1022 (see cosine_type4); random signals stay
// finite up to a peak of 2^1022.

#include <cstddef>

#include "cosine_packets/local_cosine.h"
#include "host/arguments.h"
#include "host/scratch.h"

void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[])
{
    const host::Plugin p = "cospacket_decompose";
    host::require_counts(p, nrhs, nlhs, 3, host::message::three_inputs);
    const host::DyadicSignal s = host::first_column_signal(prhs[0], p);
    const int D =
        host::integer_argument(prhs[1], p, host::Rounding::half_toward_zero, host::rules::kDepth);
    host::require(p, host::rules::cospacket_depth(D));
    // Work arrays of 13n doubles were addressed with int lengths: the limit stays. So is the
    // n x (D + 1) table.
    const std::size_t rows = mxGetM(prhs[0]), cols = mxGetN(prhs[0]);
    host::require(p, host::rules::derived_size(13, s.n, host::message::cospacket_analysis_work_size,
                                               rows, cols));
    host::require(p, host::rules::derived_size(D + 1, s.n, host::message::int_size, rows, cols));

    const std::size_t n = s.n;
    plhs[0] = mxCreateDoubleMatrix_700(n, D + 1, mxREAL);
    // The DCT-IV's work array of 8n on its own, so that it stays within what the scratch pool
    // keeps between calls up to n = 2^20, and the two halves of the bell.
    const host::Scratch work(8 * n, 1);
    const std::size_t h = D < 0 ? 0 : (n >> D) / 2;
    const host::Scratch bell(2 * h, 1);
    cosine_packets::cospacket_decompose(mxGetPr(prhs[0]), mxGetPr(plhs[0]), work.data(),
                                        bell.data(), bell.data() + h, D, s.n);
}
