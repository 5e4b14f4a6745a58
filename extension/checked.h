// Checked calls of the extension plug-ins extend_signal, extend_image, crop_signal and
// crop_image, on spans instead of host arrays, through the plug-ins' own plans (see
// host/checked.h). Modes by PyWavelets' names ("symmetric", "reflect", ...).
//
//   const auto xe = extension::checked::extend_signal(host::checked::row(x), "symmetric");
//   const auto y = extension::checked::crop_signal({xe.values, xe.rows, xe.cols}, x.size());
#pragma once

#include <cstddef>
#include <string_view>

#include "extension/plans.h"
#include "host/checked.h"

namespace extension::checked {

using host::checked::ArrayView;
using host::checked::Matrix;

inline Matrix extend_signal(const ArrayView& x, std::string_view mode)
{
    return host::checked::call(plan_extend_signal, x, mode);
}
// To the next multiple of 2^(J - L), J = ceil(log2 n).
inline Matrix extend_signal(const ArrayView& x, std::string_view mode, double L)
{
    return host::checked::call(plan_extend_signal, x, mode, L);
}
inline Matrix extend_image(const ArrayView& x, std::string_view mode)
{
    return host::checked::call(plan_extend_image, x, mode);
}
inline Matrix extend_image(const ArrayView& x, std::string_view mode, double L)
{
    return host::checked::call(plan_extend_image, x, mode, L);
}
inline Matrix crop_signal(const ArrayView& y, std::size_t n)
{
    return host::checked::call(plan_crop_signal, y, static_cast<double>(n));
}
inline Matrix crop_image(const ArrayView& y, std::size_t rows, std::size_t cols)
{
    const double size[] = {static_cast<double>(rows), static_cast<double>(cols)};
    return host::checked::call(plan_crop_image, y, ArrayView{size, 1, 2});
}

}  // namespace extension::checked
