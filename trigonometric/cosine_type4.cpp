// cosine_type4(x): the orthonormal DCT-IV of a signal of dyadic length (the first column of a
// matrix); the output has the input's shape. The transform is its own inverse.

#include "host/arguments.h"
#include "kernels/dct4.h"

void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[])
{
    if (nrhs != 1) host::fail("cosine_type4 requires one input arguments.");
    if (nlhs != 1) host::fail("cosine_type4 requires one output argument.");
    const host::DyadicSignal s =
        host::first_column_signal(prhs[0], "cosine_type4", "cosine_type4 requires dyadic length");
    // The work array of 8n doubles is addressed with int lengths too.
    if (!host::fits_int(8, s.n))
        host::fail("cosine_type4 requires n <= 2^27: its work arrays of 8n doubles must have fewer "
                   "than 2^31 elements");

    plhs[0] = mxCreateDoubleMatrix_700(s.rows, s.cols, mxREAL);
    mxArray* work = mxCreateDoubleMatrix_700(8 * static_cast<std::size_t>(s.n), 1, mxREAL);
    kernels::cosine_type4(mxGetPr(prhs[0]), mxGetPr(plhs[0]), mxGetPr(work), s.n);
    mxDestroyArray(work);
}
