// Checked calls of the translation-invariant transforms: the plug-ins stationary_decompose,
// stationary_reconstruct, planar_stationary_decompose and planar_stationary_reconstruct through
// their plans (see host/checked.h).
#pragma once

#include <span>

#include "host/checked.h"
#include "stationary/plans.h"

namespace stationary::checked {

using host::checked::ArrayView;
using host::checked::Matrix;

inline Matrix stationary_decompose(const ArrayView& x, double L, std::span<const double> h)
{
    return host::checked::call(plan_stationary_decompose, x, L, h);
}
inline Matrix stationary_reconstruct(const ArrayView& table, std::span<const double> h)
{
    return host::checked::call(plan_stationary_reconstruct, table, h);
}

inline Matrix planar_stationary_decompose(const ArrayView& x, double L, std::span<const double> h)
{
    return host::checked::call(plan_planar_stationary_decompose, x, L, h);
}
inline Matrix planar_stationary_reconstruct(const ArrayView& table, std::span<const double> h)
{
    return host::checked::call(plan_planar_stationary_reconstruct, table, h);
}

}  // namespace stationary::checked
