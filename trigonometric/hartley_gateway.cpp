#include "trigonometric/hartley_gateway.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "trigonometric/table_cache.h"

namespace trigonometric {

Scratch open_transform(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[],
                       const char* plugin)
{
    host::require_counts(plugin, nrhs, nlhs, 1, host::message::one_input);
    const host::DyadicSignal s = host::first_column_signal(prhs[0], plugin);

    plhs[0] = mxCreateDoubleMatrix_700(s.rows, s.cols, mxREAL);
    // 4n reaches past int for the longest signals: sizes and offsets in size_t.
    const std::size_t n = static_cast<std::size_t>(s.n);
    std::shared_ptr<const std::vector<double>> tables = cached_tables(s.J);
    mxArray* array = mxCreateDoubleMatrix_700((tables ? 2 : 4) * n, 1, mxREAL);
    double* region = mxGetPr(array);
    std::copy_n(mxGetPr(prhs[0]), n, region);
    // The kernels only read a table area whose tables are built (kernels::prepare_tables).
    double* q = tables ? const_cast<double*>(tables->data()) : region + 2 * n;
    return {array, region, region + n, q, s.n, s.J, std::move(tables)};
}

void close_transform(const Scratch& s, mxArray* output)
{
    std::copy_n(s.x, static_cast<std::size_t>(s.n), mxGetPr(output));
    mxDestroyArray(s.array);
}

}  // namespace trigonometric
