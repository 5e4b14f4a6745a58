// Checked calls of the symmetric biorthogonal transforms: the plug-ins symmetric_decompose,
// symmetric_reconstruct, planar_symmetric_decompose and planar_symmetric_reconstruct through their
// plans (see host/checked.h).
#pragma once

#include <span>

#include "biorthogonal/plans.h"
#include "host/checked.h"

namespace biorthogonal::checked {

using host::checked::ArrayView;
using host::checked::Matrix;

// The plan leaves the rounded level unclamped: for 8 samples (J = 3), L = 3 or more copies x, and
// L below 0 acts as 0.
inline Matrix symmetric_decompose(const ArrayView& x, double L, std::span<const double> h,
                                  std::span<const double> f)
{
    // The plan reads its inputs by position, so h and f swapped here would still compile but
    // filter with the wrong pair.
    return host::checked::call(plan_symmetric_decompose, x, L, h, f);
}
// L is clamped to 0 .. J: with 8 coefficients, L = 5 becomes 3 and copies wc, matching the
// analysis at L = 5.
inline Matrix symmetric_reconstruct(const ArrayView& wc, double L, std::span<const double> h,
                                    std::span<const double> f)
{
    return host::checked::call(plan_symmetric_reconstruct, wc, L, h, f);
}

// The shorter side sets J: an 8 x 32 image has J = 3, and L = 1 leaves a 2 x 8 coarse block.
inline Matrix planar_symmetric_decompose(const ArrayView& x, double L, std::span<const double> h,
                                         std::span<const double> f)
{
    return host::checked::call(plan_planar_symmetric_decompose, x, L, h, f);
}
// The clamp uses the shorter side too, so L = 4 on 8 x 32 coefficients is read as 3.
inline Matrix planar_symmetric_reconstruct(const ArrayView& wc, double L, std::span<const double> h,
                                           std::span<const double> f)
{
    return host::checked::call(plan_planar_symmetric_reconstruct, wc, L, h, f);
}

}  // namespace biorthogonal::checked
