#include "trigonometric/hartley_gateway.h"

#include <algorithm>
#include <cstddef>

#include "host/result.h"
#include "host/scratch.h"
#include "trigonometric/table_cache.h"

namespace trigonometric {

void run_transform(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[], const char* plugin,
                   HartleyKernel kernel)
{
    host::require_counts(plugin, nrhs, nlhs, 1, host::message::one_input);
    const host::DyadicSignal s = host::first_column_signal(prhs[0], plugin);

    // The table area of 3n/2 doubles reaches past int for the longest signals: sizes in size_t.
    const std::size_t n = static_cast<std::size_t>(s.n);
    // A signal fills its result, which then needs no zero fill; a matrix keeps its other columns
    // zero.
    const std::size_t values = static_cast<std::size_t>(s.rows) * static_cast<std::size_t>(s.cols);
    plhs[0] = values == n ? host::unfilled_matrix(s.rows, s.cols)
                          : mxCreateDoubleMatrix_700(s.rows, s.cols, mxREAL);
    double* x = mxGetPr(plhs[0]);
    std::copy_n(mxGetPr(prhs[0]), n, x);
    const auto tables = cached_tables(Tables::hartley, s.J);
    host::Scratch scratch(tables ? n : n + std::max<std::size_t>(3 * n / 2, 1));
    double* t = scratch.data();
    // The kernels only read a table area whose tables are built; an area whose q[0] names no
    // length has them built, whatever else it holds.
    double* q = tables ? const_cast<double*>(tables->data()) : t + n;
    if (!tables) q[0] = 0.0;
    kernel(x, t, s.J, q);
}

}  // namespace trigonometric
