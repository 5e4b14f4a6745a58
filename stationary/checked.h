// Checked calls of the translation-invariant transforms: the arguments, shapes and messages of
// the plug-ins stationary_decompose and stationary_reconstruct (see host/checked.h).
#pragma once

#include "host/checked.h"
#include "kernels/filters.h"
#include "stationary/translation_invariant.h"

namespace stationary::checked {

using host::checked::ArrayView;
using host::checked::Matrix;
using host::checked::Plan;

inline std::vector<double> high_pass(const host::checked::Filter& h)
{
    std::vector<double> g = host::checked::scratch(std::max(h.m, 1));
    kernels::mirrorfilt(h.taps, g.data(), h.m);
    return g;
}

// x: a signal of dyadic length n (a row, or the first column of a matrix); L from 0 to J - 1.
// The result is the n x (J - L + 1) table.
inline Plan plan_stationary_decompose(const ArrayView& x, double level,
                                      std::span<const double> filter)
{
    const host::checked::Plugin p = "stationary_decompose";
    const auto s = host::checked::first_column_signal(x, p, host::message::stationary_dyadic_length);
    const int L = host::checked::rounded_level(level, p);
    const auto h = host::checked::filter(filter, p);
    const int D = host::checked::take(p, host::rules::stationary_stages(L, s.J));
    const double* in = x.values.data();
    return {static_cast<std::size_t>(s.n), static_cast<std::size_t>(D) + 1, [=](double* out) {
                std::vector<double> g = high_pass(h);
                host::checked::Scratch work(6 * static_cast<std::size_t>(s.n));
                stationary::tiwt(in, s.n, D, g.data(), h.taps, h.m, out, work.data());
            }};
}

// table: n rows (a power of two) and D + 1 columns, 0 <= D <= J; the result is a 1 x n row.
inline Plan plan_stationary_reconstruct(const ArrayView& table, std::span<const double> filter)
{
    const host::checked::Plugin p = "stationary_reconstruct";
    const auto t = host::checked::dyadic_table(table, p);
    const auto h = host::checked::filter(filter, p);
    host::checked::require_table_depth(table, t, p);
    const double* in = table.values.data();
    return {1, static_cast<std::size_t>(t.n), [=](double* out) {
                std::vector<double> g = high_pass(h);
                host::checked::Scratch work(6 * static_cast<std::size_t>(t.n));
                stationary::tiwtsynthesis(out, t.n, t.D, g.data(), h.taps, h.m, in, work.data());
            }};
}

inline Matrix stationary_decompose(const ArrayView& x, double L, std::span<const double> h)
{
    return host::checked::evaluate(plan_stationary_decompose(x, L, h));
}
inline Matrix stationary_reconstruct(const ArrayView& table, std::span<const double> h)
{
    return host::checked::evaluate(plan_stationary_reconstruct(table, h));
}

}  // namespace stationary::checked
