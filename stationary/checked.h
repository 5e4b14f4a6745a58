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

// x: n x n, n = 2^J, or 2^a x 2^b; the table of D = J - L stages (J of the shorter side), n x
// n (3D + 1) for a square image, rows x cols (3D + 1) of 3D + 1 pages (Matrix::pages) for a
// rectangle.
inline Matrix planar_stationary_decompose(const ArrayView& x, double L, std::span<const double> h)
{
    return host::checked::call(plan_planar_stationary_decompose, x, L, h);
}
// table: a square image's n x n (3D + 1) table, or a rectangle's of 3D + 1 pages
// (ArrayView::pages); the result is the image.
inline Matrix planar_stationary_reconstruct(const ArrayView& table, std::span<const double> h)
{
    return host::checked::call(plan_planar_stationary_reconstruct, table, h);
}

}  // namespace stationary::checked
