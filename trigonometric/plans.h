// The plans of the trigonometric plug-ins (host/plan.h): cosine_type2, cosine_type3, sine_type2,
// sine_type3 and cosine_type4. Each transforms a signal of dyadic length n, a row or a column, or
// every column of a matrix; the result has the input's shape. Every host calls these.
//
// Largest safe input of the DCT-II/III and DST-II/III: below 2^8 values (the split route) each
// level splits its values by the orthonormal butterfly (x + y) r, (x - y) r, so no value it makes
// exceeds the input's 2-norm (to rounding), and the sums before the scale reach at most twice the
// largest value: inputs below 2^1022 in magnitude with a 2-norm below 2^1023 never overflow. From
// 2^8 (the Hartley route) the stages sum before the one scaling by 1/sqrt n, up to
// sqrt 2 n max |x[i]|: inputs with n max |x[i]| below 2^1021 never overflow.
// Of the DCT-IV: the scale sqrt(2/n) is applied before the sums, so every intermediate stays
// below (1 + sqrt 2) sqrt(2/n) sum |x[i]|; the result is finite whenever sqrt(2/n) sum |x[i]| is
// below 2^1022, and random signals stay finite up to a peak of 2^1022 at every length.
#pragma once

#include <algorithm>
#include <cstddef>

#include "host/plan.h"
#include "kernels/dct4.h"
#include "kernels/hartley.h"
#include "trigonometric/fault_in.h"
#include "trigonometric/route.h"
#include "trigonometric/table_cache.h"

namespace trigonometric {

// The DCT-II/III and DST-II/III of kernels/dct4.h: src to dst, work 3n, tables, length n, sine.
using SplitKernel = void (*)(const double* src, double* dst, double* work, const double* tables,
                             int n, bool sine);
// The same transforms of kernels/hartley.h: x in place, work n, length 2^m, tables.
using HartleyKernel = void (*)(double* x, double* t, int m, double* q);

// Each column transformed into the result by the route of trigonometric/route.h, with a work
// array from the scratch pool and the tables from the cache of built tables, or, past what the
// cache keeps, built once in the scratch for all the columns.
inline host::plan::Plan plan_split(const host::plan::Call& call, const host::plan::Plugin& p,
                                   SplitKernel split, HartleyKernel hartley, bool sine)
{
    namespace hp = host::plan;
    hp::require_counts(call, p, 1, host::message::one_input);
    const auto& in = call.inputs;
    const hp::DyadicSignal s = hp::first_column_signal(in[0], p);
    const double* x = in[0].values;
    if (takes_hartley_route(s.J))
        return {p, in[0].rows, in[0].cols, false, [=](double* y) {
                    const std::size_t n = static_cast<std::size_t>(s.n);
                    const auto tables = cached_tables(Tables::hartley, s.J);
                    const hp::Scratch scratch(tables ? n : 3 * n);
                    double* work = scratch.data();
                    // Kept tables are only read: their q[0] names this length. Own ones are
                    // built by the first column, from a first entry that names none.
                    double* q = tables ? const_cast<double*>(tables->data()) : work + n;
                    if (!tables) q[0] = 0.0;
                    for (int c = 0; c < s.ncols; ++c) {
                        std::copy_n(x + c * n, n, y + c * n);
                        hartley(y + c * n, work, s.J, q);
                    }
                }};
    return {p, in[0].rows, in[0].cols, false, [=](double* y) {
                const std::size_t n = static_cast<std::size_t>(s.n);
                const auto tables = cached_tables(Tables::cosine_split, s.J);
                const std::size_t own =
                    tables ? 0 : kernels::cosine_split_table_size(static_cast<int>(n));
                const hp::Scratch scratch(3 * n + own);
                double* work = scratch.data();
                const double* q = tables ? tables->data() : work + 3 * n;
                if (!tables) kernels::cosine_split_tables(s.n, work + 3 * n);
                for (int c = 0; c < s.ncols; ++c) split(x + c * n, y + c * n, work, q, s.n, sine);
            }};
}
inline host::plan::Plan plan_cosine_type2(const host::plan::Call& call)
{
    return plan_split(call, "cosine_type2", kernels::cosine_type2, kernels::dct, false);
}
inline host::plan::Plan plan_cosine_type3(const host::plan::Call& call)
{
    return plan_split(call, "cosine_type3", kernels::cosine_type3, kernels::idct, false);
}
inline host::plan::Plan plan_sine_type2(const host::plan::Call& call)
{
    return plan_split(call, "sine_type2", kernels::cosine_type2, kernels::dst, true);
}
inline host::plan::Plan plan_sine_type3(const host::plan::Call& call)
{
    return plan_split(call, "sine_type3", kernels::cosine_type3, kernels::idst, true);
}

// The DCT-IV, its own inverse, of every column.
inline host::plan::Plan plan_cosine_type4(const host::plan::Call& call)
{
    namespace hp = host::plan;
    const hp::Plugin p = "cosine_type4";
    // Its input-count text reads "one input arguments" (see host/messages.h).
    hp::require_counts(call, p, 1, host::message::cosine_type4_inputs);
    const auto& in = call.inputs;
    const hp::DyadicSignal s = hp::first_column_signal(in[0], p);
    // The work array of 8n doubles is addressed with int lengths too.
    hp::require(p, host::rules::derived_size(8, s.n, host::message::dct4_work_size, in[0].rows,
                                             in[0].cols));
    const double* x = in[0].values;
    return {p, in[0].rows, in[0].cols, false, [=](double* y) {
                const std::size_t n = static_cast<std::size_t>(s.n);
                // The kernel writes every entry of its work array before it reads it, so the
                // scratch pool's reused, uninitialised blocks serve; with tables kept from an
                // earlier call of this length it needs 4n doubles, else 8n and makes its tables
                // there.
                if (const auto tables = cached_tables(Tables::cosine_type4, s.J)) {
                    const hp::Scratch work(4 * n);
                    for (int c = 0; c < s.ncols; ++c)
                        kernels::cosine_type4(x + c * n, y + c * n, work.data(), tables->data(),
                                              s.n);
                    return;
                }
                const hp::Scratch work(8 * n);
                if (work.fresh()) fault_in(work.data(), 8 * n);
                for (int c = 0; c < s.ncols; ++c)
                    kernels::cosine_type4(x + c * n, y + c * n, work.data(), s.n);
            }};
}

}  // namespace trigonometric
