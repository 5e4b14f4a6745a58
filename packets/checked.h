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
    const char* plugin = "packet_decompose";
    const auto s = host::checked::dyadic_signal(x, plugin, "packet_decompose requires dyadic length");
    const int D = host::checked::integer_argument(depth, plugin, "depth",
                                                  host::checked::Rounding::half_up);
    const auto h = host::checked::filter(filter, plugin);
    if (D > s.J) host::checked::reject("packet_decompose requires D < log_2(n)");
    if (D < 0) host::checked::reject("packet_decompose requires D >= 0");
    const double* in = x.values.data();
    return {static_cast<std::size_t>(s.n), static_cast<std::size_t>(D) + 1, [=](double* out) {
                std::vector<double> g = high_pass(h);
                std::vector<double> work = host::checked::scratch(4 * static_cast<std::size_t>(s.n));
                packets::wpd(in, s.n, D, g.data(), h.taps, h.m, out, work.data());
            }};
}

// table: n rows (a power of two) and D + 1 columns holding one basis; the result is a 1 x n row.
inline Plan plan_packet_reconstruct(const ArrayView& table, std::span<const double> filter)
{
    const char* plugin = "packet_reconstruct";
    const auto t =
        host::checked::dyadic_table(table, plugin, "packet_reconstruct requires dyadic length");
    const auto h = host::checked::filter(filter, plugin);
    if (t.D > t.J) host::checked::reject("packet_reconstruct requires D <= log_2(n)");
    if (t.D < 0) host::checked::reject("packet_reconstruct requires D >= 0");
    const double* in = table.values.data();
    return {1, static_cast<std::size_t>(t.n), [=](double* out) {
                std::vector<double> g = high_pass(h);
                std::vector<double> work = host::checked::scratch(3 * static_cast<std::size_t>(t.n));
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
