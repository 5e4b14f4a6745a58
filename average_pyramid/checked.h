// Checked calls of the average-interpolating pyramid: the plug-ins average_pyramid_decompose,
// average_pyramid_reconstruct and linear_triadic_predict through their plans (see
// host/checked.h).
#pragma once

#include "average_pyramid/plans.h"
#include "host/checked.h"

namespace average_pyramid::checked {

using host::checked::ArrayView;
using host::checked::Matrix;

inline Matrix average_pyramid_decompose(const ArrayView& x, double L, double degree)
{
    return host::checked::call(plan_average_pyramid_decompose, x, L, degree);
}
inline Matrix average_pyramid_reconstruct(const ArrayView& wc, double L, double degree)
{
    return host::checked::call(plan_average_pyramid_reconstruct, wc, L, degree);
}
inline Matrix linear_triadic_predict(const ArrayView& s, double degree)
{
    return host::checked::call(plan_linear_triadic_predict, s, degree);
}

}  // namespace average_pyramid::checked
