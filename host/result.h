// Result arrays for the gateways whose drivers write every element: made without the zero fill
// the host's mxCreateDoubleMatrix does, which on a large result costs as much as a pass of the
// transform. Under our own host (the tests) the array holds NaN instead, so an element a driver
// leaves unwritten shows as a wrong result rather than as the zero it hoped for. A large result is
// advised huge pages before its first write, whose page faults cost more than the fill.
#pragma once

#include <algorithm>
#include <cstddef>
#include <limits>

#include "host/mex_interface.h"
#include "kernels/huge_pages.h"

namespace host {

inline mxArray* unfilled_matrix(std::size_t rows, std::size_t cols)
{
#if defined(MULTISCALE_OCTAVE_MEX)
    mxArray* a = mxCreateUninitNumericMatrix(rows, cols, mxDOUBLE_CLASS, mxREAL);
    kernels::advise_huge_pages(mxGetPr(a), rows * cols * sizeof(double));
#else
    mxArray* a = mxCreateDoubleMatrix_700(rows, cols, mxREAL);
    kernels::advise_huge_pages(mxGetPr(a), rows * cols * sizeof(double));
    std::fill_n(mxGetPr(a), rows * cols, std::numeric_limits<double>::quiet_NaN());
#endif
    return a;
}

}  // namespace host
