// The plans of the translation-invariant plug-ins (host/plan.h): stationary_decompose and
// stationary_reconstruct. Every host calls these.
#pragma once

#include <cstddef>

#include "host/table_plans.h"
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
    hp::Plan plan{p, static_cast<std::size_t>(s.n), static_cast<std::size_t>(D) + 1, false,
                  hp::table_analysis(in[0].values, s.n, D, h, tiwt_scratch, tiwt)};
    hp::warn_first_column(plan, in[0]);
    return plan;
}

// stationary_reconstruct(table, h): n rows (a power of two) and D + 1 columns, 0 <= D <= J; the
// result is a 1 x n row, averaged over the shifts the table holds.
inline host::plan::Plan plan_stationary_reconstruct(const host::plan::Call& call)
{
    return host::plan::plan_table_synthesis(call, "stationary_reconstruct", tiwt_scratch,
                                            tiwtsynthesis);
}

}  // namespace stationary
