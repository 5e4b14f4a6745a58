// Checked calls of the wavelet packet transforms: the plug-ins packet_decompose and
// packet_reconstruct through their plans (see host/checked.h).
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

}  // namespace packets::checked
