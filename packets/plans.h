// The plans of the wavelet packet plug-ins (host/plan.h): packet_decompose and
// packet_reconstruct. Every host calls these.
#pragma once

#include <cstddef>

#include "host/plan.h"
#include "kernels/filters.h"
#include "packets/packet_table.h"

namespace packets {

// packet_decompose(x, D, h): a signal of dyadic length n (a row, or the first column of a
// matrix), depth D from 0 to J rounded as floor(D + 0.5); the result is the n x (D + 1) table.
inline host::plan::Plan plan_packet_decompose(const host::plan::Call& call)
{
    namespace hp = host::plan;
    const hp::Plugin p = "packet_decompose";
    hp::require_counts(call, p, 3, host::message::three_inputs);
    const auto& in = call.inputs;
    const hp::DyadicSignal s = hp::first_column_signal(in[0], p);
    const int D = hp::integer_argument(in[1], p, hp::Rounding::half_up, host::rules::kDepth);
    const hp::Filter h = hp::filter(in[2], p);
    hp::require(p, host::rules::packet_depth(D, s.J));  // D = J is accepted
    const double* x = in[0].values;
    hp::Plan plan{p, static_cast<std::size_t>(s.n), static_cast<std::size_t>(D) + 1, false,
                  [=](double* table) {
                      const hp::Scratch scratch(wpd_scratch(s.n));
                      const hp::Scratch g(h.m);
                      kernels::mirrorfilt(h.taps, g.data(), h.m);
                      wpd(x, s.n, D, g.data(), h.taps, h.m, table, scratch.data());
                  }};
    hp::warn_first_column(plan, in[0]);
    return plan;
}

// packet_reconstruct(table, h): n rows (a power of two) and D + 1 columns holding one basis; the
// result is a 1 x n row.
inline host::plan::Plan plan_packet_reconstruct(const host::plan::Call& call)
{
    namespace hp = host::plan;
    const hp::Plugin p = "packet_reconstruct";
    hp::require_counts(call, p, 2, host::message::two_inputs);
    const auto& in = call.inputs;
    const hp::DyadicTable t = hp::dyadic_table(in[0], p);
    const hp::Filter h = hp::filter(in[1], p);
    hp::require_table_depth(in[0], t, p);
    const double* table = in[0].values;
    return {p, 1, static_cast<std::size_t>(t.n), false, [=](double* out) {
                const hp::Scratch scratch(wpsynthesis_scratch(t.n));
                const hp::Scratch g(h.m);
                kernels::mirrorfilt(h.taps, g.data(), h.m);
                wpsynthesis(out, t.n, t.D, g.data(), h.taps, h.m, table, scratch.data());
            }};
}

}  // namespace packets
