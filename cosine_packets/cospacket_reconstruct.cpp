// cospacket_reconstruct(table, ...): the 1 x n signal rebuilt from a cosine packet table of n rows
// and D + 1 columns, the sum of the inversions of all columns. A basis is passed as a table that
// is zero outside its blocks. Inputs after the first are ignored.

#include <cstddef>

#include "cosine_packets/local_cosine.h"
#include "host/arguments.h"

void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[])
{
    if (nrhs < 1) host::fail("cospacket_reconstruct requires one input argument.");
    if (nlhs != 1) host::fail("cospacket_reconstruct requires one output argument.");
    const host::DyadicTable t = host::dyadic_table(prhs[0], "cospacket_reconstruct",
                                                   "cospacket_reconstruct requires dyadic length");
    if (t.D > t.J) host::fail("cospacket_reconstruct requires D <= log_2(n)");
    if (t.D < 0) host::fail("cospacket_reconstruct requires D >= 0");
    // The work arrays of 14n doubles are addressed with int lengths too.
    if (!host::fits_int(14, t.n))
        host::fail("cospacket_reconstruct requires n <= 2^27: its work arrays of 14n doubles must "
                   "have fewer than 2^31 elements");

    const std::size_t n = t.n;
    plhs[0] = mxCreateDoubleMatrix_700(1, n, mxREAL);
    mxArray* scratch = mxCreateDoubleMatrix_700(n, 14, mxREAL);
    double* r = mxGetPr(scratch);
    cosine_packets::cpsynthesis(mxGetPr(prhs[0]), t.n, t.D, mxGetPr(plhs[0]), r, r + n, r + 2 * n,
                                r + 3 * n, r + 4 * n, r + 5 * n, r + 6 * n);
    mxDestroyArray(scratch);
}
