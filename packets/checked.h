// Checked calls of the wavelet packet transforms: the plug-ins packet_decompose,
// packet_reconstruct, planar_packet_decompose and planar_packet_reconstruct through their plans
// (see host/checked.h).
#pragma once

#include <span>

#include "host/checked.h"
#include "packets/plans.h"

namespace packets::checked {

using host::checked::ArrayView;
using host::checked::Matrix;

inline Matrix packet_decompose(const ArrayView& x, double D, std::span<const double> h)
{
    return host::checked::call(plan_packet_decompose, x, D, h);
}
inline Matrix packet_reconstruct(const ArrayView& table, std::span<const double> h)
{
    return host::checked::call(plan_packet_reconstruct, table, h);
}

// image: n x n, n = 2^J; the result is the n x n (D + 1) table of packets/planar_table.h. A
// rectangular image, 2^a x 2^b, gives the rows x cols (D + 1) table of D + 1 pages (Matrix::pages),
// D <= min(a, b).
inline Matrix planar_packet_decompose(const ArrayView& image, double D, std::span<const double> h)
{
    return host::checked::call(plan_planar_packet_decompose, image, D, h);
}
// table: n x n (D + 1) holding one basis; the result is the n x n image. A rectangle's table has
// D + 1 pages (ArrayView::pages) of rows x cols and gives the rows x cols image.
inline Matrix planar_packet_reconstruct(const ArrayView& table, std::span<const double> h)
{
    return host::checked::call(plan_planar_packet_reconstruct, table, h);
}

}  // namespace packets::checked
