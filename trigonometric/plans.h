// The plans of the trigonometric plug-ins (host/plan.h): cosine_type2, cosine_type3, sine_type2,
// sine_type3 and cosine_type4. Each transforms a signal of dyadic length n, a row or a column, or
// every column of a matrix; the result has the input's shape. Every host calls these.
//
// Largest safe input of the DCT-II/III and DST-II/III: on the split route each level splits its
// values by the orthonormal butterfly (x + y) r, (x - y) r, so no value it makes exceeds the
// input's 2-norm (to rounding), and the sums before the scale reach at most twice the largest
// value: inputs below 2^1022 in magnitude with a 2-norm below 2^1023 never overflow. The Hartley
// route, whose stages sum up to sqrt 2 n max |x[i]| before their one scaling by 1/sqrt n, takes
// no column with a finite n |x[i]| of 2^1021 or more (trigonometric/route.h): the same bound
// holds at every length.
// Of the DCT-IV: the scale sqrt(2/n) is applied before the sums, so every intermediate stays
// below (1 + sqrt 2) sqrt(2/n) sum |x[i]|; the result is finite whenever sqrt(2/n) sum |x[i]| is
// below 2^1022, and random signals stay finite up to a peak of 2^1022 at every length.
#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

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
// cache keeps, built once in the scratch for all the columns that need them.
inline host::plan::Plan plan_split(const host::plan::Call& call, const host::plan::Plugin& p,
                                   SplitKernel split, HartleyKernel hartley, bool sine)
{
    namespace hp = host::plan;
    hp::require_counts(call, p, 1, host::message::one_input);
    const auto& in = call.inputs;
    const hp::DyadicSignal s = hp::first_column_signal(in[0], p);
    const double* x = in[0].values;
    return {p, in[0].rows, in[0].cols, false, [=](double* y) {
                const std::size_t n = static_cast<std::size_t>(s.n);
                const hp::Scratch scratch(3 * n);
                double* work = scratch.data();
                // Each route's tables on its first column: kept ones, or built in scratch of
                // their own. Kept Hartley tables are only read, their q[0] naming this length;
                // own ones are built by the kernel from a first entry that names none.
                std::shared_ptr<const std::vector<double>> kept_hartley, kept_split;
                std::optional<hp::Scratch> own_hartley, own_split;
                double* q_hartley = nullptr;
                const double* q_split = nullptr;
                for (int c = 0; c < s.ncols; ++c) {
                    const double* from = x + c * n;
                    double* to = y + c * n;
                    if (takes_hartley_route(from, s.J)) {
                        if (!q_hartley) {
                            kept_hartley = cached_tables(Tables::hartley, s.J);
                            if (kept_hartley) {
                                q_hartley = const_cast<double*>(kept_hartley->data());
                            } else {
                                q_hartley = own_hartley.emplace(2 * n).data();
                                q_hartley[0] = 0.0;
                            }
                        }
                        std::copy_n(from, n, to);
                        hartley(to, work, s.J, q_hartley);
                        continue;
                    }
                    if (!q_split) {
                        kept_split = cached_tables(Tables::cosine_split, s.J);
                        if (kept_split) {
                            q_split = kept_split->data();
                        } else {
                            double* own =
                                own_split.emplace(kernels::cosine_split_table_size(s.n)).data();
                            kernels::cosine_split_tables(s.n, own);
                            q_split = own;
                        }
                    }
                    split(from, to, work, q_split, s.n, sine);
                }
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
