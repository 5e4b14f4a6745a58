// The plans of the cosine packet plug-ins (host/plan.h): cospacket_decompose and
// cospacket_reconstruct. Every host calls these.
#pragma once

#include <cstddef>

#include "cosine_packets/local_cosine.h"
#include "host/plan.h"

namespace cosine_packets {

// cospacket_decompose(x, D, unused): a signal of dyadic length n (a row, or the first column of
// a matrix), depth D from -1 to 30 read as trunc(D + 0.5); the result is the n x (D + 1) table,
// its levels deeper than log2(n) zero. The third input must be present and is not read.
inline host::plan::Plan plan_cospacket_decompose(const host::plan::Call& call)
{
    namespace hp = host::plan;
    const hp::Plugin p = "cospacket_decompose";
    hp::require_counts(call, p, 3, host::message::three_inputs);
    const auto& in = call.inputs;
    const hp::DyadicSignal s = hp::first_column_signal(in[0], p);
    const int D =
        hp::integer_argument(in[1], p, hp::Rounding::half_toward_zero, host::rules::kDepth);
    hp::require(p, host::rules::cospacket_depth(D));
    // Work arrays of 13n doubles were addressed with int lengths: the limit stays. So is the
    // n x (D + 1) table.
    const std::size_t rows = in[0].rows, cols = in[0].cols;
    hp::require(p, host::rules::derived_size(13, s.n, host::message::cospacket_analysis_work_size,
                                             rows, cols));
    hp::require(p, host::rules::derived_size(D + 1, s.n, host::message::int_size, rows, cols));
    const double* x = in[0].values;
    hp::Plan plan{p, static_cast<std::size_t>(s.n), static_cast<std::size_t>(D + 1), true,
                  [=](double* table) {
                      // The DCT-IV's work array on its own, so that it stays within what the
                      // scratch pool keeps between calls up to n = 2^20.
                      const hp::Scratch work(cospacket_work(s.n));
                      const std::size_t h = bell_half(s.n, D);
                      const hp::Scratch bell(2 * h);
                      cospacket_decompose(x, table, work.data(), bell.data(), bell.data() + h, D,
                                          s.n);
                  }};
    hp::warn_first_column(plan, in[0]);
    return plan;
}

// cospacket_reconstruct(table, ...): n rows (a power of two) and D + 1 columns holding one basis;
// the result is a 1 x n row. Inputs after the first are not read.
inline host::plan::Plan plan_cospacket_reconstruct(const host::plan::Call& call)
{
    namespace hp = host::plan;
    const hp::Plugin p = "cospacket_reconstruct";
    hp::require_counts(call, p, 1, host::message::one_input, host::message::one_output, true);
    const auto& in = call.inputs;
    const hp::DyadicTable t = hp::dyadic_table(in[0], p);
    hp::require_table_depth(in[0], t, p);
    // Work arrays of 14n doubles were addressed with int lengths: the limit stays.
    hp::require(p, host::rules::derived_size(14, t.n, host::message::cospacket_synthesis_work_size,
                                             in[0].rows, in[0].cols));
    const double* table = in[0].values;
    return {p, 1, static_cast<std::size_t>(t.n), true, [=](double* out) {
                const std::size_t n = t.n;
                const hp::Scratch work(cospacket_work(t.n));
                const hp::Scratch levels(cpsynthesis_levels(t.n));
                const std::size_t h = bell_half(t.n, t.D);
                const hp::Scratch bell(2 * h);
                cpsynthesis(table, t.n, t.D, out, bell.data(), bell.data() + h, levels.data(),
                            levels.data() + n, work.data());
            }};
}

}  // namespace cosine_packets
