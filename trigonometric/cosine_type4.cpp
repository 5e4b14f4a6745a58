// cosine_type4(x): the orthonormal DCT-IV of a signal of dyadic length (the first column of a
// matrix); the output has the input's shape. The transform is its own inverse.
// Largest safe input: the scale sqrt(2/n) is applied before the sums, so every intermediate stays
// below (1 + sqrt 2) sqrt(2/n) sum |x[i]|; the result is finite whenever sqrt(2/n) sum |x[i]| is
// below 2^1022, and random signals stay finite up to a peak of 2^1022 at every length.

#include "host/arguments.h"
#include "kernels/dct4.h"

void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[])
{
    const host::Plugin p = "cosine_type4";
    // Its input-count text reads "one input arguments" (see host/messages.h).
    host::require_counts(p, nrhs, nlhs, 1, host::message::cosine_type4_inputs);
    const host::DyadicSignal s = host::first_column_signal(prhs[0], p);
    // The work array of 8n doubles is addressed with int lengths too.
    host::require(p, host::rules::derived_size(8, s.n, host::message::dct4_work_size,
                                               mxGetM(prhs[0]), mxGetN(prhs[0])));

    plhs[0] = mxCreateDoubleMatrix_700(s.rows, s.cols, mxREAL);
    mxArray* work = mxCreateDoubleMatrix_700(8 * static_cast<std::size_t>(s.n), 1, mxREAL);
    kernels::cosine_type4(mxGetPr(prhs[0]), mxGetPr(plhs[0]), mxGetPr(work), s.n);
    mxDestroyArray(work);
}
