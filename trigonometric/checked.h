// Checked calls of the fast trigonometric transforms: the plug-ins cosine_type2, cosine_type3,
// sine_type2, sine_type3 and cosine_type4 through their plans (see host/checked.h). Each
// transforms a signal of dyadic length n (a row or a column) or every column of a matrix; the
// result has the input's shape.
#pragma once

#include "host/checked.h"
#include "trigonometric/plans.h"

namespace trigonometric::checked {

using host::checked::ArrayView;
using host::checked::Matrix;

inline Matrix cosine_type2(const ArrayView& x) { return host::checked::call(plan_cosine_type2, x); }
inline Matrix cosine_type3(const ArrayView& x) { return host::checked::call(plan_cosine_type3, x); }
inline Matrix sine_type2(const ArrayView& x) { return host::checked::call(plan_sine_type2, x); }
inline Matrix sine_type3(const ArrayView& x) { return host::checked::call(plan_sine_type3, x); }
inline Matrix cosine_type4(const ArrayView& x) { return host::checked::call(plan_cosine_type4, x); }

}  // namespace trigonometric::checked
