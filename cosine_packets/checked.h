// Checked calls of the cosine packet transforms: the plug-ins cospacket_decompose and
// cospacket_reconstruct through their plans (see host/checked.h). The analysis takes no third
// argument here: the plug-in's is not read.
#pragma once

#include "cosine_packets/plans.h"
#include "host/checked.h"

namespace cosine_packets::checked {

using host::checked::ArrayView;
using host::checked::Matrix;

inline Matrix cospacket_decompose(const ArrayView& x, double D)
{
    const ArrayView unused{{}, 0, 0};
    return host::checked::call(plan_cospacket_decompose, x, D, unused);
}
inline Matrix cospacket_reconstruct(const ArrayView& table)
{
    return host::checked::call(plan_cospacket_reconstruct, table);
}

}  // namespace cosine_packets::checked
