#include "kernels/dct4.h"
#include "kernels/levels.h"

#include "kernels/dct4_steps.h"

// The code of this object's level (kernels/levels.h).
namespace kernels::MULTISCALE_LEVEL {

void cosine_type4_serial(const double* src, double* dst, double* work, const double* tables, int n)
{
    if (n <= 0) return;
    if (n == 1) {
        dst[0] = src[0];  // sqrt(2) cos(pi/4) = 1
        return;
    }
    const std::size_t length = static_cast<std::size_t>(n), N = length / 2;
    const Tables t(tables, N);
    if (n < kVectorLength) {
        cosine_type4_plain(src, dst, work, work + N, t, length);
        return;
    }
    const Points points{work};
    place(src, points, t, length);
    middle_stages(points, t, N);
    last_stage(points, t, length, dst);
}

void cosine_type4_serial(const double* src, double* dst, double* work, int n)
{
    if (n <= 0) return;
    double* tables = work + n;
    make_tables(tables, static_cast<std::size_t>(n));
    cosine_type4_serial(src, dst, work, tables, n);
}

std::size_t cosine_type4_table_size(int n) { return n < 2 ? 0 : table_doubles(n); }

void cosine_type4_tables(int n, double* tables)
{
    if (n >= 2) make_tables(tables, static_cast<std::size_t>(n));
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
