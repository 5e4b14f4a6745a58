#include "trigonometric/hartley_gateway.h"

#include <algorithm>
#include <cstddef>

namespace trigonometric {

Scratch open_transform(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[],
                       const char* plugin)
{
    host::require_counts(plugin, nrhs, nlhs, 1, host::message::one_input);
    const host::DyadicSignal s = host::first_column_signal(prhs[0], plugin);

    plhs[0] = mxCreateDoubleMatrix_700(s.rows, s.cols, mxREAL);
    // 4n reaches past int for the longest signals: sizes and offsets in size_t.
    const std::size_t n = static_cast<std::size_t>(s.n);
    mxArray* array = mxCreateDoubleMatrix_700(4 * n, 1, mxREAL);
    double* region = mxGetPr(array);
    std::copy_n(mxGetPr(prhs[0]), n, region);
    return {array, region, region + n, region + 2 * n, s.n, s.J};
}

void close_transform(const Scratch& s, mxArray* output)
{
    std::copy_n(s.x, static_cast<std::size_t>(s.n), mxGetPr(output));
    mxDestroyArray(s.array);
}

}  // namespace trigonometric
