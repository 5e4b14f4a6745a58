#include "kernels/median_refine.h"
#include "kernels/triadic_forward.h"
#include "median_pyramid/pyramid.h"

namespace median_pyramid {

void fwtmed(const double* x, int L, int degree, double* wc, int n, int J, double* work)
{
    // Level j-1 holds the medians of blocks of 3^(J-j+1) signal values: the merge pass of level j
    // sorts every such block, and the median is its middle value. Without NaN the passes go from
    // x to one buffer and then between two; a NaN, whose place depends on the merge's steps,
    // sends every pass through TriMergeSort on a copy of x.
    double* const buffers[2] = {work + 5 * (n / 3), work + 5 * (n / 3) + n};
    const bool fast = without_nan(x, n);
    if (!fast)
        for (int i = 0; i < n; ++i) buffers[0][i] = x[i];
    const double* sorted = x;  // where the last pass left the blocks
    int next = 0;
    kernels::triadic_forward<kernels::nonlinear_triadic_predict>(
        x, L, degree, wc, n, J,
        [&](int j, const double*, int size, double* med) {
            if (fast) {
                merge_pass(sorted, buffers[next], j, J);
                sorted = buffers[next];
                next ^= 1;
            } else {
                TriMergeSort(buffers[0], j, J);
                sorted = buffers[0];
            }
            const int d = n / (size / 3);
            kernels::in_ranges(size / 3, kernels::kElementWork, [&](int begin, int end) {
                for (int b = begin; b < end; ++b) med[b] = sorted[b * d + (d - 1) / 2];
            });
        },
        work);
}

}  // namespace median_pyramid
