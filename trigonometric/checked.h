// Checked calls of the fast trigonometric transforms: the arguments, shapes and messages of the
// plug-ins cosine_type2, cosine_type3, sine_type2, sine_type3 and cosine_type4 (see
// host/checked.h). Each transforms a signal of dyadic length n (a row, or the first column of a
// matrix); the result has the input's shape, its values beyond the first n zero.
#pragma once

#include <algorithm>

#include "host/checked.h"
#include "kernels/dct4.h"
#include "kernels/hartley.h"

namespace trigonometric::checked {

using host::checked::ArrayView;
using host::checked::Matrix;
using host::checked::Plan;

// The kernels' table area for length n, kept by each thread between calls: its first entry
// names the length the tables were built for, so a call of the same length reuses them and any
// other length rebuilds them (see kernels/hartley.h).
inline double* hartley_tables(std::size_t n)
{
    thread_local std::vector<double> q;
    if (q.size() < 2 * n) q.assign(2 * n, 0.0);
    return q.data();
}

enum class Hartley { cosine_type2, cosine_type3, sine_type2, sine_type3 };

inline Plan plan_hartley(const char* plugin, Hartley kind, const ArrayView& x)
{
    const auto s = host::checked::first_column_signal(x, plugin);
    const double* in = x.values.data();
    return {x.rows, x.cols, [=](double* out) {
                const std::size_t n = s.n;
                // x, then the kernel's work array; the tables come from hartley_tables.
                host::checked::Scratch scratch(2 * n);
                double* v = scratch.data();
                double* q = hartley_tables(n);
                std::copy_n(in, n, v);
                switch (kind) {
                case Hartley::cosine_type2: kernels::dct(v, v + n, s.J, q); break;
                case Hartley::cosine_type3: kernels::idct(v, v + n, s.J, q); break;
                case Hartley::sine_type2: kernels::dst(v, v + n, s.J, q); break;
                case Hartley::sine_type3: kernels::idst(v, v + n, s.J, q); break;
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
    host::checked::require(p, host::rules::derived_size(8, s.n, host::message::dct4_work_size, x.rows, x.cols));
    const double* in = x.values.data();
    return {x.rows, x.cols, [=](double* out) {
                host::checked::Scratch work(8 * static_cast<std::size_t>(s.n));
                kernels::cosine_type4(in, out, work.data(), s.n);
            }};
}

inline Matrix cosine_type2(const ArrayView& x) { return host::checked::evaluate(plan_cosine_type2(x)); }
inline Matrix cosine_type3(const ArrayView& x) { return host::checked::evaluate(plan_cosine_type3(x)); }
inline Matrix sine_type2(const ArrayView& x) { return host::checked::evaluate(plan_sine_type2(x)); }
inline Matrix sine_type3(const ArrayView& x) { return host::checked::evaluate(plan_sine_type3(x)); }
inline Matrix cosine_type4(const ArrayView& x) { return host::checked::evaluate(plan_cosine_type4(x)); }

}  // namespace trigonometric::checked
