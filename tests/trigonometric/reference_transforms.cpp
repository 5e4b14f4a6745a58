#include "tests/trigonometric/reference_transforms.h"

#include <fftw3.h>

#include <algorithm>
#include <cmath>
#include <mutex>

namespace reference {

namespace {

fftw_r2r_kind kind_of(Transform t)
{
    switch (t) {
    case Transform::dct2: return FFTW_REDFT10;
    case Transform::dct3: return FFTW_REDFT01;
    case Transform::dst2: return FFTW_RODFT10;
    case Transform::dst3: return FFTW_RODFT01;
    default: return FFTW_REDFT11;
    }
}

// FFTW's unnormalised r2r kinds against the orthonormal transforms: REDFT10 and RODFT10 give
// twice the sums, REDFT01 and RODFT01 count every term twice except the first (last for the
// sine), REDFT11 gives twice the DCT-IV sum.
template <typename Real>
void scale_input(Transform t, std::vector<Real>& z)
{
    const long n = static_cast<long>(z.size());
    const Real one = 1, two = 2;
    const Real c0 = std::sqrt(one / n), c = std::sqrt(two / n);
    if (t == Transform::dct3) {
        z[0] *= c0;
        for (long k = 1; k < n; ++k) z[k] *= c / 2;
    } else if (t == Transform::dst3) {
        for (long k = 0; k + 1 < n; ++k) z[k] *= c / 2;
        z[n - 1] *= c0;
    }
}

template <typename Real>
void scale_output(Transform t, std::vector<Real>& z)
{
    const long n = static_cast<long>(z.size());
    const Real one = 1, two = 2;
    const Real c0 = std::sqrt(one / n), c = std::sqrt(two / n);
    if (t == Transform::dct2) {
        z[0] *= c0 / 2;
        for (long k = 1; k < n; ++k) z[k] *= c / 2;
    } else if (t == Transform::dst2) {
        for (long k = 0; k + 1 < n; ++k) z[k] *= c / 2;
        z[n - 1] *= c0 / 2;
    } else if (t == Transform::dct4) {
        const Real s = 1 / std::sqrt(2 * static_cast<Real>(n));
        for (long k = 0; k < n; ++k) z[k] *= s;
    }
}

std::mutex planner;  // FFTW's planner is not thread-safe

}  // namespace

std::vector<long double> transform_long(Transform t, const std::vector<double>& x)
{
    const int n = static_cast<int>(x.size());
    std::vector<long double> z(x.begin(), x.end());
    if (n == 0) return z;
    scale_input(t, z);
    fftwl_plan plan;
    {
        std::lock_guard<std::mutex> lock(planner);
        plan = fftwl_plan_r2r_1d(n, z.data(), z.data(), kind_of(t), FFTW_ESTIMATE);
    }
    fftwl_execute(plan);
    {
        std::lock_guard<std::mutex> lock(planner);
        fftwl_destroy_plan(plan);
    }
    scale_output(t, z);
    return z;
}

std::vector<double> transform(Transform t, const std::vector<double>& x)
{
    const std::vector<long double> z = transform_long(t, x);
    return std::vector<double>(z.begin(), z.end());
}

std::vector<double> fftw_double(Transform t, const std::vector<double>& x)
{
    const int n = static_cast<int>(x.size());
    std::vector<double> z = x;
    if (n == 0) return z;
    scale_input(t, z);
    fftw_plan plan;
    {
        std::lock_guard<std::mutex> lock(planner);
        plan = fftw_plan_r2r_1d(n, z.data(), z.data(), kind_of(t), FFTW_ESTIMATE);
    }
    fftw_execute(plan);
    {
        std::lock_guard<std::mutex> lock(planner);
        fftw_destroy_plan(plan);
    }
    scale_output(t, z);
    return z;
}

Errors errors(const std::vector<double>& y, const std::vector<long double>& r)
{
    long double peak = 0, worst = 0, e2 = 0, r2 = 0;
    for (std::size_t k = 0; k < r.size(); ++k) {
        const long double d = y[k] - r[k];
        peak = std::max(peak, std::abs(r[k]));
        worst = std::max(worst, std::abs(d));
        e2 += d * d;
        r2 += r[k] * r[k];
    }
    return {static_cast<double>(worst / peak), static_cast<double>(std::sqrt(e2 / r2))};
}

}  // namespace reference
