// Checked calls of the symmetric biorthogonal transforms: the arguments, shapes and messages of
// the plug-ins symmetric_decompose and symmetric_reconstruct (see host/checked.h).
#pragma once

#include <algorithm>

#include "biorthogonal/symmetric.h"
#include "host/checked.h"

namespace biorthogonal::checked {

using host::checked::ArrayView;
using host::checked::Matrix;
using host::checked::Plan;

inline std::vector<double> mirrored(const host::checked::Filter& f)
{
    std::vector<double> g = host::checked::scratch(std::max(f.m, 1));
    biorthogonal::mirrorsymmfilt(f.taps, g.data(), f.m);
    return g;
}

// x: a signal (one row) or signals in the columns of a matrix, of dyadic length; h the analysis
// filter, f its dual. The result has x's shape and the orthogonal coefficient layout.
inline Plan plan_symmetric_decompose(const ArrayView& x, double level,
                                     std::span<const double> analysis, std::span<const double> dual)
{
    const host::checked::Plugin p = "symmetric_decompose";
    const auto s = host::checked::dyadic_signal(x, p);
    const int L = host::checked::rounded_level(level, p);
    const auto h = host::checked::filter(analysis, p);
    const auto f = host::checked::filter(dual, p);
    const double* in = x.values.data();
    return {x.rows, x.cols, [=](double* out) {
                if (s.ncols == 0) return;  // n x 0: no signals, and no scratch for them
                std::vector<double> g = mirrored(f);
                host::checked::Scratch work(s.n);
                biorthogonal::dpwt(in, s.n, s.ncols, L, s.J, g.data(), h.taps, h.m, f.m, out,
                                   work.data());
            }};
}

// The inverse of symmetric_decompose with the same two filters; levels outside 0 .. J are read
// as 0 or J.
inline Plan plan_symmetric_reconstruct(const ArrayView& wc, double level,
                                       std::span<const double> analysis,
                                       std::span<const double> dual)
{
    const host::checked::Plugin p = "symmetric_reconstruct";
    const auto s = host::checked::dyadic_signal(wc, p);
    const int L = std::clamp(host::checked::rounded_level(level, p), 0, s.J);
    const auto h = host::checked::filter(analysis, p);
    const auto f = host::checked::filter(dual, p);
    const double* in = wc.values.data();
    return {wc.rows, wc.cols, [=](double* out) {
                if (s.ncols == 0) return;  // n x 0: no signals, and no scratch for them
                std::vector<double> v = mirrored(h);
                host::checked::Scratch work(s.n);
                biorthogonal::idpwt(in, s.n, s.ncols, L, s.J, v.data(), f.taps, h.m, f.m, out,
                                    work.data());
            }};
}

inline Matrix symmetric_decompose(const ArrayView& x, double L, std::span<const double> h,
                                  std::span<const double> f)
{
    return host::checked::evaluate(plan_symmetric_decompose(x, L, h, f));
}
inline Matrix symmetric_reconstruct(const ArrayView& wc, double L, std::span<const double> h,
                                    std::span<const double> f)
{
    return host::checked::evaluate(plan_symmetric_reconstruct(wc, L, h, f));
}

}  // namespace biorthogonal::checked
