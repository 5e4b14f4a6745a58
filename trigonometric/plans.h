// The plans of the trigonometric plug-ins (host/plan.h): cosine_type2, cosine_type3, sine_type2,
// sine_type3 and cosine_type4. Each transforms a signal of dyadic length n, a row or a column, or
// every column of a matrix; the result has the input's shape. Every host calls these.
//
// Largest safe input of the DCT-II/III and DST-II/III: the first Hartley stage adds four values
// before it divides, so inputs below 2^1021 in magnitude (about 2.2e307) never overflow there,
// while at 2^1022 it can although the exact result is finite. Later stages grow no faster than
// the result for the signals measured (random ones of peak 2^1021 at n = 2^4 .. 2^16). Dividing
// before the sums would cost a pass or change the rounding of every result, so the limit stands.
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
#include "trigonometric/table_cache.h"

namespace trigonometric {

// A kernel of kernels/hartley.h: x (n values, in place), its work array t, n = 2^m, tables q.
using HartleyKernel = void (*)(double* x, double* t, int m, double* q);

// The DCT-II/III and DST-II/III: each column copied into the result and transformed there, with
// a work array of n from the scratch pool and the tables from the cache of built tables, or, past
// what the cache keeps, built once in the scratch for all the columns.
inline host::plan::Plan plan_hartley(const host::plan::Call& call, const host::plan::Plugin& p,
                                     HartleyKernel kernel)
{
    namespace hp = host::plan;
    hp::require_counts(call, p, 1, host::message::one_input);
    const auto& in = call.inputs;
    const hp::DyadicSignal s = hp::first_column_signal(in[0], p);
    const double* x = in[0].values;
    return {p, in[0].rows, in[0].cols, false, [=](double* y) {
                // The table area of 3n/2 doubles reaches past int for the longest signals.
                const std::size_t n = static_cast<std::size_t>(s.n);
                const auto tables = cached_tables(Tables::hartley, s.J);
                const hp::Scratch scratch(tables ? n : n + std::max<std::size_t>(3 * n / 2, 1));
                double* t = scratch.data();
                // The kernels only read a table area whose tables are built; an area whose q[0]
                // names no length has them built, whatever else it holds.
                double* q = tables ? const_cast<double*>(tables->data()) : t + n;
                if (!tables) q[0] = 0.0;
                for (int c = 0; c < s.ncols; ++c) {
                    double* column = y + c * n;
                    std::copy_n(x + c * n, n, column);
                    kernel(column, t, s.J, q);
                }
            }};
}
inline host::plan::Plan plan_cosine_type2(const host::plan::Call& call)
{
    return plan_hartley(call, "cosine_type2", kernels::dct);
}
inline host::plan::Plan plan_cosine_type3(const host::plan::Call& call)
{
    return plan_hartley(call, "cosine_type3", kernels::idct);
}
inline host::plan::Plan plan_sine_type2(const host::plan::Call& call)
{
    return plan_hartley(call, "sine_type2", kernels::dst);
}
inline host::plan::Plan plan_sine_type3(const host::plan::Call& call)
{
    return plan_hartley(call, "sine_type3", kernels::idst);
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
