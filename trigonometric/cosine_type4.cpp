// cosine_type4(x): the orthonormal DCT-IV of a signal of dyadic length (the first column of a
// matrix); the output has the input's shape. The transform is its own inverse.
// Largest safe input: the scale sqrt(2/n) is applied before the sums, so every intermediate stays
// below (1 + sqrt 2) sqrt(2/n) sum |x[i]|; the result is finite whenever sqrt(2/n) sum |x[i]| is
// below 2^1022, and random signals stay finite up to a peak of 2^1022 at every length.

#include <cstddef>
#include <memory>
#include <new>

#include "host/arguments.h"
#include "kernels/dct4.h"

namespace {

// The kernel's work array, kept by each thread between calls up to 8 * 2^18 doubles (16 MiB):
// the kernel writes every entry before it reads it, so a used area serves as well as a fresh
// one, and neither allocating nor zero-filling is repeated. Longer calls, or a thread that cannot
// get the memory, use a scratch array of the host as before.
constexpr std::size_t kKeptWork = std::size_t{8} << 18;

double* kept_work(std::size_t doubles)
{
    thread_local std::unique_ptr<double[]> area;
    thread_local std::size_t size = 0;
    if (doubles > kKeptWork) return nullptr;
    if (doubles > size) {
        area.reset(new (std::nothrow) double[doubles]);
        size = area ? doubles : 0;
    }
    return area.get();
}

}  // namespace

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
    const std::size_t doubles = 8 * static_cast<std::size_t>(s.n);
    if (double* kept = kept_work(doubles)) {
        kernels::cosine_type4(mxGetPr(prhs[0]), mxGetPr(plhs[0]), kept, s.n);
        return;
    }
    mxArray* work = mxCreateDoubleMatrix_700(doubles, 1, mxREAL);
    kernels::cosine_type4(mxGetPr(prhs[0]), mxGetPr(plhs[0]), mxGetPr(work), s.n);
    mxDestroyArray(work);
}
