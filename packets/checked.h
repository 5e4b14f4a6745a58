// Checked calls of the wavelet packet transforms: the arguments, shapes and messages of the
// plug-ins packet_decompose and packet_reconstruct (see host/checked.h).
#pragma once

#include "host/checked.h"
#include "kernels/filters.h"
#include "packets/packet_table.h"

namespace packets::checked {

using host::checked::ArrayView;
using host::checked::Matrix;
using host::checked::Plan;

inline std::vector<double> high_pass(const host::checked::Filter& h)
{
    std::vector<double> g = host::checked::scratch(std::max(h.m, 1));
    kernels::mirrorfilt(h.taps, g.data(), h.m);
    return g;
}

// x: a signal of dyadic length n (a row, or the first column of a matrix); depth D from 0 to J,
// rounded as floor(D + 0.5). The result is the n x (D + 1) packet table.
inline Plan plan_packet_decompose(const ArrayView& x, double depth, std::span<const double> filter)
{
    const host::checked::Plugin p = "packet_decompose";
    const auto s = host::checked::first_column_signal(x, p);
    const int D = host::checked::integer_argument(depth, p, host::checked::Rounding::half_up,
                                                  host::rules::kDepth);
    const auto h = host::checked::filter(filter, p);
    host::checked::require(p, host::rules::packet_depth(D, s.J));  // D = J is accepted
    const double* in = x.values.data();
    return {static_cast<std::size_t>(s.n), static_cast<std::size_t>(D) + 1, [=](double* out) {
                std::vector<double> g = high_pass(h);
                host::checked::Scratch work(4 * static_cast<std::size_t>(s.n));
                packets::wpd(in, s.n, D, g.data(), h.taps, h.m, out, work.data());
            }};
}

// table: n rows (a power of two) and D + 1 columns holding one basis; the result is a 1 x n row.
inline Plan plan_packet_reconstruct(const ArrayView& table, std::span<const double> filter)
{
    const host::checked::Plugin p = "packet_reconstruct";
    const auto t = host::checked::dyadic_table(table, p);
    const auto h = host::checked::filter(filter, p);
    host::checked::require_table_depth(table, t, p);
    const double* in = table.values.data();
    return {1, static_cast<std::size_t>(t.n), [=](double* out) {
                std::vector<double> g = high_pass(h);
                host::checked::Scratch work(3 * static_cast<std::size_t>(t.n));
                packets::wpsynthesis(out, t.n, t.D, g.data(), h.taps, h.m, in, work.data());
            }};
}

inline Matrix packet_decompose(const ArrayView& x, double D, std::span<const double> h)
{
    return host::checked::evaluate(plan_packet_decompose(x, D, h));
}
inline Matrix packet_reconstruct(const ArrayView& table, std::span<const double> h)
{
    return host::checked::evaluate(plan_packet_reconstruct(table, h));
}

}  // namespace packets::checked
