// cosine_type4(x): the orthonormal DCT-IV of a signal of dyadic length (the first column of a
// matrix); the output has the input's shape. The transform is its own inverse.
// Largest safe input: the scale sqrt(2/n) is applied before the sums, so every intermediate stays
// below (1 + sqrt 2) sqrt(2/n) sum |x[i]|; the result is finite whenever sqrt(2/n) sum |x[i]| is
// below 2^1022, and random signals stay finite up to a peak of 2^1022 at every length.

#include <cstddef>

#include "host/arguments.h"
#include "host/result.h"
#include "host/scratch.h"
#include "kernels/dct4.h"
#include "trigonometric/fault_in.h"
#include "trigonometric/table_cache.h"

void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[])
{
    const host::Plugin p = "cosine_type4";
    // Its input-count text reads "one input arguments" (see host/messages.h).
    host::require_counts(p, nrhs, nlhs, 1, host::message::cosine_type4_inputs);
    const host::DyadicSignal s = host::first_column_signal(prhs[0], p);
    // The work array of 8n doubles is addressed with int lengths too.
    host::require(p, host::rules::derived_size(8, s.n, host::message::dct4_work_size,
                                               mxGetM(prhs[0]), mxGetN(prhs[0])));

    const std::size_t n = static_cast<std::size_t>(s.n);
    // A signal fills its result, which then needs no zero fill; a matrix keeps its other columns
    // zero.
    const std::size_t values = static_cast<std::size_t>(s.rows) * static_cast<std::size_t>(s.cols);
    plhs[0] = values == n ? host::unfilled_matrix(s.rows, s.cols)
                          : mxCreateDoubleMatrix_700(s.rows, s.cols, mxREAL);
    // The kernel writes every entry of its work array before it reads it, so the scratch pool's
    // reused, uninitialised blocks serve; with tables kept from an earlier call of this length it
    // needs 4n doubles, else 8n and makes its tables there.
    if (const auto tables =
            trigonometric::cached_tables(trigonometric::Tables::cosine_type4, s.J)) {
        host::Scratch work(4 * n);
        kernels::cosine_type4(mxGetPr(prhs[0]), mxGetPr(plhs[0]), work.data(), tables->data(), s.n);
        return;
    }
    host::Scratch work(8 * n);
    if (work.fresh()) trigonometric::fault_in(work.data(), 8 * n);
    kernels::cosine_type4(mxGetPr(prhs[0]), mxGetPr(plhs[0]), work.data(), s.n);
}
