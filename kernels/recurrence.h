// Internal to the Fourier kernels: the twiddle recurrence and the radix-2 butterfly, shared by
// four1 and the DCT-IV so that both round exactly alike.
#pragma once

#include <cmath>

#if defined(__AVX__)
#include <immintrin.h>
#endif

namespace kernels::recurrence {

// exp(i theta) - 1 as (alpha, beta), from sin alone.
struct Step {
    double alpha;
    double beta;
};

inline Step step_of(double theta)
{
    const double s = std::sin(0.5 * theta);
    return {(-2.0 * s) * s, std::sin(theta)};
}

// w <- w + w * (alpha + i beta), written so that each part adds its small correction last.
inline void advance(double& u, double& v, Step w)
{
    const double t = u;
    u = u + (u * w.alpha - v * w.beta);
    v = (v * w.alpha + t * w.beta) + v;
}

// t = (u + iv) b; b = a - t; a = a + t. a, b: one interleaved complex point each.
inline void butterfly(double* a, double* b, double u, double v)
{
    const double tr = u * b[0] - v * b[1];
    const double ti = u * b[1] + v * b[0];
    b[0] = a[0] - tr;
    b[1] = a[1] - ti;
    a[0] = a[0] + tr;
    a[1] = a[1] + ti;
}

#if defined(__AVX__)
// Two neighbouring butterflies held in registers, u = (u0, u0, u1, u1) and v likewise: lane by
// lane the same operations as the scalar form, (u br - v bi, u bi + v br) from one add-subtract.
inline void butterfly2(__m256d& a, __m256d& b, __m256d u, __m256d v)
{
    const __m256d t = _mm256_addsub_pd(_mm256_mul_pd(u, b), _mm256_mul_pd(v, _mm256_permute_pd(b, 0x5)));
    b = _mm256_sub_pd(a, t);
    a = _mm256_add_pd(a, t);
}

// The same on two neighbouring points in memory at a and at b.
inline void butterfly2(double* a, double* b, __m256d u, __m256d v)
{
    __m256d x = _mm256_loadu_pd(a);
    __m256d y = _mm256_loadu_pd(b);
    butterfly2(x, y, u, v);
    _mm256_storeu_pd(b, y);
    _mm256_storeu_pd(a, x);
}
#endif

}  // namespace kernels::recurrence
