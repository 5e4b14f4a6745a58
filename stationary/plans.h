// The plans of the translation-invariant plug-ins (host/plan.h): stationary_decompose and
// stationary_reconstruct. Every host calls these.
#pragma once

#include <cstddef>

#include "host/plan.h"
#include "kernels/filters.h"
#include "stationary/translation_invariant.h"

namespace stationary {

// stationary_decompose(x, L, h): a signal of dyadic length n (a row, or the first column of a
// matrix), L from 0 to J - 1; the result is the n x (J - L + 1) table.
inline host::plan::Plan plan_stationary_decompose(const host::plan::Call& call)
{
    namespace hp = host::plan;
    const hp::Plugin p = "stationary_decompose";
    // Its output count, length and depth messages name the transform and the analysis routine
    // (see host/messages.h); the others name the plug-in.
    hp::require_counts(call, p, 3, host::message::three_inputs, host::message::stationary_output);
    const auto& in = call.inputs;
    const hp::DyadicSignal s =
        hp::first_column_signal(in[0], p, host::message::stationary_dyadic_length);
    const int L = hp::rounded_level(in[1], p);
    const hp::Filter h = hp::filter(in[2], p);
    const int D = hp::take(p, host::rules::stationary_stages(L, s.J));
    const double* x = in[0].values;
    hp::Plan plan{p, static_cast<std::size_t>(s.n), static_cast<std::size_t>(D) + 1, false,
                  [=](double* table) {
                      const hp::Scratch scratch(tiwt_scratch(s.n));
                      const hp::Scratch g(h.m);
                      kernels::mirrorfilt(h.taps, g.data(), h.m);
                      tiwt(x, s.n, D, g.data(), h.taps, h.m, table, scratch.data());
                  }};
    hp::warn_first_column(plan, in[0]);
    return plan;
}

// stationary_reconstruct(table, h): n rows (a power of two) and D + 1 columns, 0 <= D <= J; the
// result is a 1 x n row, averaged over the shifts the table holds.
inline host::plan::Plan plan_stationary_reconstruct(const host::plan::Call& call)
{
    namespace hp = host::plan;
    const hp::Plugin p = "stationary_reconstruct";
    hp::require_counts(call, p, 2, host::message::two_inputs);
    const auto& in = call.inputs;
    const hp::DyadicTable t = hp::dyadic_table(in[0], p);
    const hp::Filter h = hp::filter(in[1], p);
    hp::require_table_depth(in[0], t, p);
    const double* table = in[0].values;
    return {p, 1, static_cast<std::size_t>(t.n), false, [=](double* out) {
                const hp::Scratch scratch(tiwt_scratch(t.n));
                const hp::Scratch g(h.m);
                kernels::mirrorfilt(h.taps, g.data(), h.m);
                tiwtsynthesis(out, t.n, t.D, g.data(), h.taps, h.m, table, scratch.data());
            }};
}

}  // namespace stationary
