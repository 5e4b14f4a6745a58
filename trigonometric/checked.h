// Checked calls of the fast trigonometric transforms: the arguments, shapes and messages of the
// plug-ins cosine_type2, cosine_type3, sine_type2, sine_type3 and cosine_type4 (see
// host/checked.h). Each transforms a signal of dyadic length n (a row, or the first column of a
// matrix); the result has the input's shape, its values beyond the first n zero.
#pragma once

#include <algorithm>
#include <string>

#include "host/checked.h"
#include "kernels/dct4.h"
#include "kernels/hartley.h"

namespace trigonometric::checked {

using host::checked::ArrayView;
using host::checked::Matrix;
using host::checked::Plan;

enum class Hartley { cosine_type2, cosine_type3, sine_type2, sine_type3 };

inline Plan plan_hartley(const char* plugin, Hartley kind, const ArrayView& x)
{
    const std::string dyadic = std::string(plugin) + " requires dyadic length";
    const auto s = host::checked::dyadic_signal(x, plugin, dyadic.c_str());
    if (s.ncols == 0) host::checked::reject(dyadic);
    const double* in = x.values.data();
    return {x.rows, x.cols, [=](double* out) {
                const std::size_t n = s.n;
                // x, then the kernel's work array, then its table area (q[0] = 0).
                std::vector<double> scratch = host::checked::scratch(4 * n);
                double* v = scratch.data();
                std::copy_n(in, n, v);
                switch (kind) {
                    case Hartley::cosine_type2:
                        kernels::dct(v, v + n, s.J, v + 2 * n);
                        break;
                    case Hartley::cosine_type3:
                        kernels::idct(v, v + n, s.J, v + 2 * n);
                        break;
                    case Hartley::sine_type2:
                        kernels::dst(v, v + n, s.J, v + 2 * n);
                        break;
                    case Hartley::sine_type3:
                        kernels::idst(v, v + n, s.J, v + 2 * n);
                        break;
                }
                std::copy_n(v, n, out);
            }};
}
inline Plan plan_cosine_type2(const ArrayView& x)
{
    return plan_hartley("cosine_type2", Hartley::cosine_type2, x);
}
inline Plan plan_cosine_type3(const ArrayView& x)
{
    return plan_hartley("cosine_type3", Hartley::cosine_type3, x);
}
inline Plan plan_sine_type2(const ArrayView& x)
{
    return plan_hartley("sine_type2", Hartley::sine_type2, x);
}
inline Plan plan_sine_type3(const ArrayView& x)
{
    return plan_hartley("sine_type3", Hartley::sine_type3, x);
}

inline Plan plan_cosine_type4(const ArrayView& x)
{
    const char* plugin = "cosine_type4";
    const auto s = host::checked::dyadic_signal(x, plugin, "cosine_type4 requires dyadic length");
    if (s.cols == 0) host::checked::reject("cosine_type4 requires dyadic length");
    if (!host::fits_int(8, s.n))
        host::checked::reject("cosine_type4 requires fewer than 2^31 elements");
    const double* in = x.values.data();
    return {x.rows, x.cols, [=](double* out) {
                std::vector<double> work =
                    host::checked::scratch(8 * static_cast<std::size_t>(s.n));
                kernels::cosine_type4(in, out, work.data(), s.n);
            }};
}

inline Matrix cosine_type2(const ArrayView& x)
{
    return host::checked::evaluate(plan_cosine_type2(x));
}
inline Matrix cosine_type3(const ArrayView& x)
{
    return host::checked::evaluate(plan_cosine_type3(x));
}
inline Matrix sine_type2(const ArrayView& x) { return host::checked::evaluate(plan_sine_type2(x)); }
inline Matrix sine_type3(const ArrayView& x) { return host::checked::evaluate(plan_sine_type3(x)); }
inline Matrix cosine_type4(const ArrayView& x)
{
    return host::checked::evaluate(plan_cosine_type4(x));
}

}  // namespace trigonometric::checked
