// Checked calls of the median-interpolating pyramid: the plug-ins pyramid_decompose,
// pyramid_reconstruct and nonlinear_triadic_predict through their plans (see host/checked.h).
#pragma once

#include "host/checked.h"
#include "median_pyramid/plans.h"

namespace median_pyramid::checked {

using host::checked::ArrayView;
using host::checked::Matrix;

inline Matrix pyramid_decompose(const ArrayView& x, double L, double degree)
{
    return host::checked::call(plan_pyramid_decompose, x, L, degree);
}
inline Matrix pyramid_reconstruct(const ArrayView& wc, double L, double degree)
{
    return host::checked::call(plan_pyramid_reconstruct, wc, L, degree);
}
inline Matrix nonlinear_triadic_predict(const ArrayView& s, double degree)
{
    return host::checked::call(plan_nonlinear_triadic_predict, s, degree);
}

}  // namespace median_pyramid::checked
