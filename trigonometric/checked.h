// Checked calls of the fast trigonometric transforms: the arguments, shapes and messages of the
// plug-ins cosine_type2, cosine_type3, sine_type2, sine_type3 and cosine_type4 (see
// host/checked.h). Each transforms a signal of dyadic length n (a row, or the first column of a
// matrix); the result has the input's shape, its values beyond the first n zero.
#pragma once

#include <algorithm>

#include "host/checked.h"
#include "kernels/dct4.h"
#include "kernels/hartley.h"
#include "trigonometric/table_cache.h"

namespace trigonometric::checked {

using host::checked::ArrayView;
using host::checked::Matrix;
using host::checked::Plan;

enum class Hartley { cosine_type2, cosine_type3, sine_type2, sine_type3 };

inline Plan plan_hartley(const char* plugin, Hartley kind, const ArrayView& x)
{
    const auto s = host::checked::first_column_signal(x, plugin);
    const double* in = x.values.data();
    return {x.rows, x.cols, [=](double* out) {
                const std::size_t n = s.n;
                // x, then the kernel's work array, then (unless kept) a zero-filled table area,
                // whose q[0] = 0 names no length, so the kernel builds its tables there.
                const auto tables = cached_tables(Tables::hartley, s.J);
                host::checked::Scratch scratch(tables ? 2 * n : 4 * n);
                double* v = scratch.data();
                double* q = tables ? const_cast<double*>(tables->data()) : v + 2 * n;
                std::copy_n(in, n, v);
                switch (kind) {
                    case Hartley::cosine_type2:
                        kernels::dct(v, v + n, s.J, q);
                        break;
                    case Hartley::cosine_type3:
                        kernels::idct(v, v + n, s.J, q);
                        break;
                    case Hartley::sine_type2:
                        kernels::dst(v, v + n, s.J, q);
                        break;
                    case Hartley::sine_type3:
                        kernels::idst(v, v + n, s.J, q);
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
    const host::checked::Plugin p = "cosine_type4";
    const auto s = host::checked::first_column_signal(x, p);
    host::checked::require(
        p, host::rules::derived_size(8, s.n, host::message::dct4_work_size, x.rows, x.cols));
    const double* in = x.values.data();
    return {x.rows, x.cols, [=](double* out) {
                const std::size_t n = s.n;
                if (const auto tables = cached_tables(Tables::cosine_type4, s.J)) {
                    host::checked::Scratch work(4 * n);
                    kernels::cosine_type4(in, out, work.data(), tables->data(), s.n);
                    return;
                }
                host::checked::Scratch work(8 * n);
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
