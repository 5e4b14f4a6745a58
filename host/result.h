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

// The 1 x 2n row of a triadic pyramid, n = 3^J, coarse level L: the forward drivers write the
// coarse part 0 .. 3^L - 1 and the details 3^j .. 2*3^j - 1 of levels j = L+1 .. J; the gaps
// between them are zeroed here, the rest left to the driver.
inline mxArray* unfilled_pyramid(int n, int L, int J)
{
    mxArray* a = unfilled_matrix(1, 2 * static_cast<std::size_t>(n));
    double* wc = mxGetPr(a);
    std::size_t size = 1;  // 3^L
    for (int j = 0; j < L; ++j) size *= 3;
    const std::size_t end = 2 * static_cast<std::size_t>(n);
    std::fill(wc + size, wc + std::min(3 * size, end), 0.0);
    for (int j = L + 1; j < J; ++j) {
        size *= 3;  // 3^j
        std::fill(wc + 2 * size, wc + 3 * size, 0.0);
    }
    return a;
}

}  // namespace host
