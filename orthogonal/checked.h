// Checked calls of the orthogonal wavelet transforms: the plug-ins ortho_decompose,
// ortho_reconstruct, planar_decompose, planar_reconstruct and the four single stages, on spans
// instead of host arrays, through the plug-ins' own plans (see host/checked.h).
//
//   const host::checked::Matrix wc =
//       orthogonal::checked::ortho_decompose(host::checked::row(x), 2, h);
#pragma once

#include <span>

#include "host/checked.h"
#include "orthogonal/plans.h"

namespace orthogonal::checked {

using host::checked::ArrayView;
using host::checked::Matrix;

inline Matrix ortho_decompose(const ArrayView& x, double L, std::span<const double> h)
{
    return host::checked::call(plan_ortho_decompose, x, L, h);
}
inline Matrix ortho_reconstruct(const ArrayView& wc, double L, std::span<const double> h)
{
    return host::checked::call(plan_ortho_reconstruct, wc, L, h);
}
inline Matrix planar_decompose(const ArrayView& x, double L, std::span<const double> h)
{
    return host::checked::call(plan_planar_decompose, x, L, h);
}
inline Matrix planar_reconstruct(const ArrayView& wc, double L, std::span<const double> h)
{
    return host::checked::call(plan_planar_reconstruct, wc, L, h);
}
inline Matrix decimate_coarse(const ArrayView& x, std::span<const double> h)
{
    return host::checked::call(plan_decimate_coarse, x, h);
}
inline Matrix decimate_detail(const ArrayView& x, std::span<const double> h)
{
    return host::checked::call(plan_decimate_detail, x, h);
}
inline Matrix interpolate_coarse(const ArrayView& x, std::span<const double> h)
{
    return host::checked::call(plan_interpolate_coarse, x, h);
}
inline Matrix interpolate_detail(const ArrayView& x, std::span<const double> h)
{
    return host::checked::call(plan_interpolate_detail, x, h);
}

}  // namespace orthogonal::checked
