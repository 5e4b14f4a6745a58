// Checked calls of the average-interpolating triadic pyramid and the linear refinement: the
// arguments, shapes and messages of the plug-ins average_pyramid_decompose,
// average_pyramid_reconstruct and linear_triadic_predict (see host/checked.h). The pyramid's
// messages name the median pyramid plug-ins, as those plug-ins' do.
#pragma once

#include "average_pyramid/linear_refine.h"
#include "average_pyramid/pyramid.h"
#include "host/checked.h"

namespace average_pyramid::checked {

using host::checked::ArrayView;
using host::checked::Matrix;
using host::checked::Plan;

// As median_pyramid::checked::plan_pyramid_decompose, with block means.
inline Plan plan_average_pyramid_decompose(const ArrayView& x, double L, double degree)
{
    const auto p = host::checked::triadic_pyramid(
        x, L, degree, {"average_pyramid_decompose", "pyramid_decompose"},
        host::checked::TriadicLayout::signal);
    const double* in = x.values.data();
    // The plan keeps only a bare pointer into x beside the checked shape, so the caller's values
    // must stay alive and unchanged until the plan has run. The row has 2n entries, twice the
    // signal.
    return {1, 2 * static_cast<std::size_t>(p.n), [=](double* out) {
                // fwtave needs 5n/3 work values. n is a power of 3 with at least one level, so n /
                // 3 is exact: n = 9 gives 15.
                std::vector<double> work(5 * static_cast<std::size_t>(p.n / 3));
                // Only the coarse and detail positions are written, so out must arrive zero-filled
                // for the gaps to read as zeros.
                average_pyramid::fwtave(in, p.L, p.degree, out, p.n, p.J, work.data());
            }};
}

inline Plan plan_average_pyramid_reconstruct(const ArrayView& wc, double L, double degree)
{
    const auto p = host::checked::triadic_pyramid(
        wc, L, degree, {"average_pyramid_reconstruct", "pyramid_reconstruct"},
        host::checked::TriadicLayout::coefficients);
    const double* in = wc.values.data();
    // The result is half as long as wc: 2n coefficients give n samples.
    return {1, static_cast<std::size_t>(p.n), [=](double* out) {
                std::vector<double> work(p.n);
                average_pyramid::iwtave(in, p.L, p.degree, out, p.n, p.J, work.data());
            }};
}

inline Plan plan_linear_triadic_predict(const ArrayView& s, double degree)
{
    const int d = host::checked::triadic_degree(degree, "linear_triadic_predict");
    // The degree is read first because the shortest valid input depends on it: the end rules of
    // degree 2 take three values, while degree 0 just repeats each one.
    const int n = host::checked::refinement_length(s, d, "linear_triadic_predict");
    const double* in = s.values.data();
    // For a degree other than 0 or 2 LMIRefineSeq leaves out untouched, so zeros come out only if
    // zeros were there.
    return {1, 3 * static_cast<std::size_t>(n),
            [=](double* out) { average_pyramid::LMIRefineSeq(in, out, n, d); }};
}

inline Matrix average_pyramid_decompose(const ArrayView& x, double L, double degree)
{
    // The plan is a temporary that ends with this statement, so x has to live only through the
    // call.
    return host::checked::evaluate(plan_average_pyramid_decompose(x, L, degree));
}
inline Matrix average_pyramid_reconstruct(const ArrayView& wc, double L, double degree)
{
    return host::checked::evaluate(plan_average_pyramid_reconstruct(wc, L, degree));
}
inline Matrix linear_triadic_predict(const ArrayView& s, double degree)
{
    return host::checked::evaluate(plan_linear_triadic_predict(s, degree));
}

}  // namespace average_pyramid::checked
