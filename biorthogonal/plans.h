// The plans of the symmetric biorthogonal plug-ins (host/plan.h): symmetric_decompose,
// symmetric_reconstruct, planar_symmetric_decompose and planar_symmetric_reconstruct. Every host
// calls these.
#pragma once

#include <algorithm>

#include "biorthogonal/planar.h"
#include "biorthogonal/symmetric.h"
#include "host/plan.h"

namespace biorthogonal {

// symmetric_decompose(x, L, h, f) and symmetric_reconstruct(wc, L, h, f): a signal (one row) or
// every column of a matrix, of dyadic length n, and its coefficients in the orthogonal layout,
// with analysis filter h and dual f. The synthesis reads levels outside 0 .. J as 0 or J.
inline host::plan::Plan plan_symmetric(const host::plan::Call& call, bool analysis)
{
    namespace hp = host::plan;
    const hp::Plugin p = analysis ? "symmetric_decompose" : "symmetric_reconstruct";
    hp::require_counts(call, p, 4, host::message::four_inputs);
    const auto& in = call.inputs;
    const hp::DyadicSignal s = hp::dyadic_signal(in[0], p);
    const int level = hp::rounded_level(in[1], p);
    const int L = analysis ? level : std::clamp(level, 0, s.J);
    const hp::Filter h = hp::filter(in[2], p);
    const hp::Filter f = hp::filter(in[3], p);
    const double* from = in[0].values;
    return {
        p, in[0].rows, in[0].cols, false, [=](double* to) {
            if (s.ncols == 0) return;  // n x 0: no signals, and no scratch for them
            const hp::Scratch scratch(dpwt_scratch(s.n));
            // The analysis mirrors the dual filter, the synthesis the analysis filter.
            const hp::Filter& mirrored = analysis ? f : h;
            const hp::Scratch g(mirrored.m);
            mirrorsymmfilt(mirrored.taps, g.data(), mirrored.m);
            if (analysis)
                dpwt(from, s.n, s.ncols, L, s.J, g.data(), h.taps, h.m, f.m, to, scratch.data());
            else
                idpwt(from, s.n, s.ncols, L, s.J, g.data(), f.taps, h.m, f.m, to, scratch.data());
        }};
}
inline host::plan::Plan plan_symmetric_decompose(const host::plan::Call& call)
{
    return plan_symmetric(call, true);
}
inline host::plan::Plan plan_symmetric_reconstruct(const host::plan::Call& call)
{
    return plan_symmetric(call, false);
}

// planar_symmetric_decompose(x, L, h, f) and planar_symmetric_reconstruct(wc, L, h, f): an
// image of 2^a x 2^b, square or not, and its coefficients in planar_decompose's layout, each axis
// by the rule of symmetric_decompose, J = min(a, b). The synthesis reads levels outside 0 .. J
// as 0 or J.
inline host::plan::Plan plan_planar_symmetric(const host::plan::Call& call, bool analysis)
{
    namespace hp = host::plan;
    const hp::Plugin p = analysis ? "planar_symmetric_decompose" : "planar_symmetric_reconstruct";
    hp::require_counts(call, p, 4, host::message::four_inputs);
    const auto& in = call.inputs;
    const hp::DyadicImage s = hp::dyadic_image(in[0], p);
    const int level = hp::rounded_level(in[1], p);
    const int L = analysis ? level : std::clamp(level, 0, s.J);
    const hp::Filter h = hp::filter(in[2], p);
    const hp::Filter f = hp::filter(in[3], p);
    const double* from = in[0].values;
    return {p, in[0].rows, in[0].cols, false, [=](double* to) {
                const hp::Scratch scratch(analysis ? dpwt2_scratch(s.rows, s.cols, h.m, f.m)
                                                   : idpwt2_scratch(s.rows, s.cols, h.m, f.m));
                // The analysis mirrors the dual filter, the synthesis the analysis filter.
                const hp::Filter& mirrored = analysis ? f : h;
                const hp::Scratch g(mirrored.m);
                mirrorsymmfilt(mirrored.taps, g.data(), mirrored.m);
                if (analysis)
                    dpwt2(from, s.rows, s.cols, L, s.J, g.data(), h.taps, h.m, f.m, to,
                          scratch.data());
                else
                    idpwt2(from, s.rows, s.cols, L, s.J, g.data(), f.taps, h.m, f.m, to,
                           scratch.data());
            }};
}
inline host::plan::Plan plan_planar_symmetric_decompose(const host::plan::Call& call)
{
    return plan_planar_symmetric(call, true);
}
inline host::plan::Plan plan_planar_symmetric_reconstruct(const host::plan::Call& call)
{
    return plan_planar_symmetric(call, false);
}

}  // namespace biorthogonal
