// cospacket_decompose(x, D, unused): the cosine packet table of a signal of dyadic length (the
// first column of a matrix) down to depth D, n rows and D + 1 columns. The third input must be
// present and is not read.

#include <cstddef>

#include "cosine_packets/local_cosine.h"
#include "host/arguments.h"

void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[])
{
    if (nrhs != 3) host::fail("cospacket_decompose requires three input arguments.");
    if (nlhs != 1) host::fail("cospacket_decompose requires one output argument.");
    const host::DyadicSignal s = host::first_column_signal(
        prhs[0], "cospacket_decompose", "cospacket_decompose requires dyadic length");
    const int D = host::integer_argument(prhs[1], "cospacket_decompose", "depth",
                                         host::Rounding::half_toward_zero);
    // Level d has 2^d blocks, so d must stay below the int's 31 value bits; D = -1 gives no
    // columns.
    if (D > 30) host::fail("cospacket_decompose requires D <= 30");
    if (D < -1) host::fail("cospacket_decompose requires D >= -1");
    // The work arrays of 13n doubles, and the table, are addressed with int lengths too.
    if (!host::fits_int(13, s.n))
        host::fail("cospacket_decompose requires n <= 2^27: its work arrays of 13n doubles must "
                   "have fewer than 2^31 elements");
    if (!host::fits_int(s.n, D + 1)) host::fail("cospacket_decompose requires fewer than 2^31 elements");

    const std::size_t n = s.n;
    plhs[0] = mxCreateDoubleMatrix_700(n, D + 1, mxREAL);
    mxArray* scratch = mxCreateDoubleMatrix_700(13 * n, 1, mxREAL);
    double* work = mxGetPr(scratch);
    cosine_packets::cospacket_decompose(mxGetPr(prhs[0]), mxGetPr(plhs[0]), work, work + 8 * n,
                                        work + 9 * n, work + 10 * n, work + 11 * n, D, s.n);
    mxDestroyArray(scratch);
}
