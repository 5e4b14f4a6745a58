// Checked calls of the cosine packet transforms: the arguments, shapes and messages of the
// plug-ins cospacket_decompose and cospacket_reconstruct (see host/checked.h).
#pragma once

#include "cosine_packets/local_cosine.h"
#include "host/checked.h"

namespace cosine_packets::checked {

using host::checked::ArrayView;
using host::checked::Matrix;
using host::checked::Plan;

// x: a signal of dyadic length n (a row, or the first column of a matrix); depth D from -1 to 30,
// read as trunc(D + 0.5). The result is the n x (D + 1) cosine packet table.
inline Plan plan_cospacket_decompose(const ArrayView& x, double depth)
{
    const host::checked::Plugin p = "cospacket_decompose";
    const auto s = host::checked::first_column_signal(x, p);
    const int D = host::checked::integer_argument(
        depth, p, host::checked::Rounding::half_toward_zero, host::rules::kDepth);
    host::checked::require(p, host::rules::cospacket_depth(D));
    host::checked::require(
        p, host::rules::derived_size(13, s.n, host::message::cospacket_analysis_work_size, x.rows,
                                     x.cols));
    host::checked::require(
        p, host::rules::derived_size(D + 1, s.n, host::message::int_size, x.rows, x.cols));
    const double* in = x.values.data();
    return {static_cast<std::size_t>(s.n), static_cast<std::size_t>(D + 1), [=](double* out) {
                const std::size_t n = s.n;
                host::checked::Scratch scratch(8 * n + 2 * (n / 2));
                double* work = scratch.data();
                cosine_packets::cospacket_decompose(in, out, work, work + 8 * n,
                                                    work + 8 * n + n / 2, D, s.n);
            }};
}

// table: n rows (a power of two) and D + 1 columns holding one basis; the result is a 1 x n row.
inline Plan plan_cospacket_reconstruct(const ArrayView& table)
{
    const host::checked::Plugin p = "cospacket_reconstruct";
    const auto t = host::checked::dyadic_table(table, p);
    host::checked::require_table_depth(table, t, p);
    host::checked::require(
        p, host::rules::derived_size(14, t.n, host::message::cospacket_synthesis_work_size,
                                     table.rows, table.cols));
    const double* in = table.values.data();
    return {1, static_cast<std::size_t>(t.n), [=](double* out) {
                const std::size_t n = t.n;
                host::checked::Scratch scratch(10 * n + 2 * (n / 2));
                double* r = scratch.data();
                cosine_packets::cpsynthesis(in, t.n, t.D, out, r + 10 * n, r + 10 * n + n / 2,
                                            r + 8 * n, r + 9 * n, r);
            }};
}

inline Matrix cospacket_decompose(const ArrayView& x, double D)
{
    return host::checked::evaluate(plan_cospacket_decompose(x, D));
}
inline Matrix cospacket_reconstruct(const ArrayView& table)
{
    return host::checked::evaluate(plan_cospacket_reconstruct(table));
}

}  // namespace cosine_packets::checked
