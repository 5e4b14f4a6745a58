// Checked calls of the median-interpolating triadic pyramid: the arguments, shapes and messages
// of the plug-ins pyramid_decompose, pyramid_reconstruct and nonlinear_triadic_predict (see
// host/checked.h).
#pragma once

#include <algorithm>

#include "host/checked.h"
#include "kernels/median_refine.h"
#include "median_pyramid/pyramid.h"

namespace median_pyramid::checked {

using host::checked::ArrayView;
using host::checked::Matrix;
using host::checked::Plan;

// x: a signal of triadic length n = 3^J (a column, or the first row of a matrix); L from 1 to J,
// truncated; degree 0 or 2. The result is a 1 x 2n row in the triadic pyramid layout.
inline Plan plan_pyramid_decompose(const ArrayView& x, double L, double degree)
{
    const auto p = host::checked::triadic_pyramid(x, L, degree, "pyramid_decompose",
                                                  host::checked::TriadicLayout::signal);
    const double* in = x.values.data();
    return {1, 2 * static_cast<std::size_t>(p.n), [=](double* out) {
                std::vector<double> work(4 * static_cast<std::size_t>(p.n));
                median_pyramid::fwtmed(in, p.L, p.degree, out, p.n, p.J, work.data());
            }};
}

// wc: the 2n values of the layout (an odd last value is ignored); the result is a 1 x n row.
inline Plan plan_pyramid_reconstruct(const ArrayView& wc, double L, double degree)
{
    const auto p = host::checked::triadic_pyramid(wc, L, degree, "pyramid_reconstruct",
                                                  host::checked::TriadicLayout::coefficients);
    const double* in = wc.values.data();
    return {1, static_cast<std::size_t>(p.n), [=](double* out) {
                std::vector<double> work(p.n);
                median_pyramid::iwtmed(in, p.L, p.degree, out, p.n, p.J, work.data());
            }};
}

// s: n values (a column, or the first row of a matrix); the result is a 1 x 3n row.
inline Plan plan_nonlinear_triadic_predict(const ArrayView& s, double degree)
{
    const int d = host::checked::triadic_degree(degree, "nonlinear_triadic_predict");
    const int n = host::checked::refinement_length(s, d, "nonlinear_triadic_predict");
    const double* in = s.values.data();
    return {1, 3 * static_cast<std::size_t>(n),
            [=](double* out) { kernels::nonlinear_triadic_predict(in, out, n, d); }};
}

inline Matrix pyramid_decompose(const ArrayView& x, double L, double degree)
{
    return host::checked::evaluate(plan_pyramid_decompose(x, L, degree));
}
inline Matrix pyramid_reconstruct(const ArrayView& wc, double L, double degree)
{
    return host::checked::evaluate(plan_pyramid_reconstruct(wc, L, degree));
}
inline Matrix nonlinear_triadic_predict(const ArrayView& s, double degree)
{
    return host::checked::evaluate(plan_nonlinear_triadic_predict(s, degree));
}

}  // namespace median_pyramid::checked
