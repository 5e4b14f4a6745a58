/*
 * Each transform leaves the walk over rows and columns to a rectangle driver and hands it a
 * callback that filters one line.
 */
#include "kernels/filters.h"
#include "kernels/rectangle.h"
#include "orthogonal/planar.h"

namespace orthogonal {

void dpwt2_rectangular(const double* x, int nrows, int ncols, int L, int J, const double* g,
                       const double* h, int m, double* wc, double* scratch)
{
    kernels::split_rectangle(x, nrows, ncols, L, J, wc, scratch,
                             [&](const double* line, int length, double* lo, double* hi) {
                                 // The stage takes h before g, the reverse of this function's
                                 // parameters; both are const double*, so a swap would still
                                 // compile.
                                 kernels::analysis_stage(line, length, h, g, m, lo, hi);
                             });
}

void idpwt2_rectangular(const double* wc, int nrows, int ncols, int L, int J, const double* g,
                        const double* h, int m, double* x, double* scratch)
{
    kernels::merge_rectangle(wc, nrows, ncols, L, J, x, scratch,
                             [&](const double* lo, const double* hi, int half, double* out) {
                                 // Here too h comes before g, in step with lo before hi.
                                 kernels::synthesis_stage(lo, hi, half, h, g, m, out);
                             });
}

}  // namespace orthogonal
