// The DCT-IV over several threads: long transforms share the independent pieces of their stages
// out over workers (kernels/parallel.h), short ones and a single thread take the serial route.

#include <algorithm>
#include <cstddef>

#include "kernels/dct4.h"
#include "kernels/levels.h"
#include "kernels/parallel.h"

// The steps this route does not use.
#pragma GCC diagnostic ignored "-Wunused-function"
#include "kernels/dct4_steps.h"

// The code of this object's level (kernels/levels.h).
namespace kernels::MULTISCALE_LEVEL {

namespace {

// The pieces of the steps handed to several workers (more than one): each piece runs the
// butterflies of the serial route in the same order, on points no other piece touches.
struct Workers {
    int workers;

    template <class Piece>
    void operator()(int count, const Piece& piece) const
    {
        run_pieces(count, std::min(workers, count), [&](int, int i) { piece(i); });
    }
};

// The workers for one transform: its 4n log2(n) or so multiply-adds decide, so that short
// transforms stay serial.
int workers_of(int n, int J)
{
    return workers_for(n / 1024 + 1, 4.0 * static_cast<double>(n) * static_cast<double>(J));
}

}  // namespace

void cosine_type4(const double* src, double* dst, double* work, int n)
{
    const int J = n < 8 ? 0 : stages_of(n);
    const int workers = J < 8 ? 1 : workers_of(n, J);
    if (workers <= 1) {
        cosine_type4_serial(src, dst, work, n);
        return;
    }
    const std::size_t N = static_cast<std::size_t>(n);
    const Layout layout(work, work + 4 * N, N, false);
    // Past kFusedPlacement the placement runs apart from the twiddle recurrences anyway: here it
    // runs beside them, on a second worker, into the points while the first writes the tables.
    Ends ends;
    if (n > kFusedPlacement)
        run_workers(2, [&](int worker) {
            if (worker == 0)
                ends = place_and_tabulate(nullptr, n, J, layout);
            else
                place_reversed(src, layout, J, Placement(n), false);
        });
    else
        ends = place_and_tabulate(src, n, J, layout);
    middle_stages(layout, n, J, false, Workers{workers});
    last_stage_and_combine(layout, n, UpperChains(ends), dst);
}

void cosine_type4(const double* src, double* dst, double* work, const double* tables, int n)
{
    const int J = n < 8 ? 0 : stages_of(n);
    const int workers = J < 8 ? 1 : workers_of(n, J);
    if (workers <= 1) {
        cosine_type4_serial(src, dst, work, tables, n);
        return;
    }
    // Only read: the phases take their tables through the layout's pointers.
    const Layout layout(work, const_cast<double*>(tables), static_cast<std::size_t>(n), true);
    place_reversed(src, layout, J, Placement(n), true, Workers{workers});
    middle_stages(layout, n, J, true, Workers{workers});
    last_stage_and_combine(layout, n, dst, Workers{workers});
}

}  // namespace kernels::MULTISCALE_LEVEL

#if MULTISCALE_ENTRIES
namespace kernels {
MULTISCALE_LEVEL_DECLARE_AS(void(const double*, double*, double*, int), cosine_type4)
MULTISCALE_LEVEL_DECLARE_AS(void(const double*, double*, double*, const double*, int), cosine_type4)

void cosine_type4(const double* src, double* dst, double* work, int n)
{
    MULTISCALE_AT_LEVEL_AS(void(const double*, double*, double*, int), cosine_type4)
    (src, dst, work, n);
}

void cosine_type4(const double* src, double* dst, double* work, const double* tables, int n)
{
    MULTISCALE_AT_LEVEL_AS(void(const double*, double*, double*, const double*, int), cosine_type4)
    (src, dst, work, tables, n);
}
}  // namespace kernels
#endif
