#include "kernels/dct4.h"
#include "kernels/levels.h"

#include "kernels/dct4_steps.h"

// The code of this object's level (kernels/levels.h).
namespace kernels::MULTISCALE_LEVEL {

void cosine_type4_serial(const double* src, double* dst, double* work, int n)
{
    if (n <= 0) return;  // the real FFT needs at least two values
    if (n < 8) {
        cosine_type4_plain(src, dst, work, n);
        return;
    }
    const int J = stages_of(n);
    const std::size_t N = static_cast<std::size_t>(n);
    const Layout layout(work, work + 4 * N, N, false);
    const Ends ends = place_and_tabulate(src, n, J, layout);
    middle_stages(layout, n, J, false);
    last_stage_and_combine(layout, n, UpperChains(ends), dst);
}

std::size_t cosine_type4_table_size(int n) { return n < 8 ? 0 : 6 * static_cast<std::size_t>(n); }

void cosine_type4_tables(int n, double* tables)
{
    if (n < 8) return;
    const Layout layout(nullptr, tables, static_cast<std::size_t>(n), true);
    UpperChains upper(place_and_tabulate(nullptr, n, stages_of(n), layout));
    for (int k = 0; k < n / 2; ++k) {
        layout.upper_last.u[k] = upper.a.u;
        layout.upper_last.v[k] = upper.a.v;
        layout.upper_combine.u[k] = upper.r.u;
        layout.upper_combine.v[k] = upper.r.v;
        upper.next();
    }
}

void cosine_type4_serial(const double* src, double* dst, double* work, const double* tables, int n)
{
    if (n <= 0) return;
    if (n < 8) {
        double plain_work[8 * 8];
        cosine_type4_plain(src, dst, plain_work, n);
        return;
    }
    const int J = stages_of(n);
    // Only read: the phases take their tables through the layout's pointers.
    const Layout layout(work, const_cast<double*>(tables), static_cast<std::size_t>(n), true);
    const bool first_done = place_reversed(src, layout, J, Placement(n), true);
    middle_stages(layout, n, J, first_done);
    last_stage_and_combine(layout, n, dst);
}

void makebell(int h, double* bp, double* bm)
{
    for (int i = 0; i < h; ++i) {
        const double t = ((i + 0.5) / h + 1.0) * 3.141592653589793 * 0.25;
        bp[i] = sine(t);
        bm[i] = std::sqrt(1.0 - bp[i] * bp[i]);
    }
}

}  // namespace kernels::MULTISCALE_LEVEL

#if MULTISCALE_ENTRIES
namespace kernels {
MULTISCALE_LEVEL_DECLARE(cosine_type4_table_size)
MULTISCALE_LEVEL_DECLARE(cosine_type4_tables)
MULTISCALE_LEVEL_DECLARE(makebell)

std::size_t cosine_type4_table_size(int n)
{
    return MULTISCALE_AT_LEVEL(cosine_type4_table_size)(n);
}

void cosine_type4_tables(int n, double* tables)
{
    MULTISCALE_AT_LEVEL(cosine_type4_tables)(n, tables);
}

void makebell(int h, double* bp, double* bm) { MULTISCALE_AT_LEVEL(makebell)(h, bp, bm); }
}  // namespace kernels
#endif
