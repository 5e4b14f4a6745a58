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

// The workers for one transform: its 5n log2(n) or so operations decide, and transforms below
// 2^19 stay serial: they take a few hundred microseconds at most, and each of the steps on
// workers waits for the slowest of them, which on a busy machine took longer than the serial
// route (2^16: 2.7 times, 2^18: 1.1 times on five of fifteen loaded cores).
int workers_of(int n)
{
    if (n < (1 << 19)) return 1;
    return workers_for(n / 1024 + 1, 5.0 * static_cast<double>(n) * log2_of(n));
}

}  // namespace

void cosine_type4(const double* src, double* dst, double* work, const double* tables, int n)
{
    const int workers = workers_of(n);
    if (workers <= 1) {
        cosine_type4_serial(src, dst, work, tables, n);
        return;
    }
    const std::size_t length = static_cast<std::size_t>(n), N = length / 2;
    const Tables t(tables, N);
    const Points points{work};
    const Workers share{workers};
    place(src, points, t, length, share);
    middle_stages(points, t, N, share);
    last_stage(points, t, length, dst, share);
}

void cosine_type4(const double* src, double* dst, double* work, int n)
{
    const int workers = workers_of(n);
    if (workers <= 1) {
        cosine_type4_serial(src, dst, work, n);
        return;
    }
    // The twiddles, each from its own angle, in runs on the workers; then the stage tables.
    double* tables = work + n;
    const std::size_t length = static_cast<std::size_t>(n);
    share_runs(Workers{workers}, length / 2, 4096, [&](std::size_t begin, std::size_t end) {
        make_twiddles(tables, length, begin, end);
    });
    make_stage_tables(tables, length);
    cosine_type4(src, dst, work, tables, n);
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
