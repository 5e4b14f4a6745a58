// The plans of the orthogonal wavelet plug-ins (host/plan.h): ortho_decompose, ortho_reconstruct,
// planar_decompose, planar_reconstruct and the four single stages. Every host calls these.
#pragma once

#include <algorithm>
#include <cstddef>

#include "host/plan.h"
#include "kernels/filters.h"
#include "orthogonal/planar.h"
#include "orthogonal/pyramid.h"

namespace orthogonal {

// ortho_decompose(x, L, h): x a signal (one row) or a matrix of signals in its columns, of dyadic
// length n; the result has x's shape, coarse block of level L at 0 .. 2^L - 1, details of level j
// at 2^j .. 2^(j+1) - 1.
inline host::plan::Plan plan_ortho_decompose(const host::plan::Call& call)
{
    namespace hp = host::plan;
    const hp::Plugin p = "ortho_decompose";
    hp::require_counts(call, p, 3, host::message::three_inputs);
    const auto& in = call.inputs;
    const hp::DyadicSignal s = hp::dyadic_signal(in[0], p);
    const int L = hp::rounded_level(in[1], p);
    const hp::Filter h = hp::filter(in[2], p);
    const double* x = in[0].values;
    return {p, in[0].rows, in[0].cols, false, [=](double* wc) {
                if (s.ncols == 0) return;  // n x 0: no signals, and no scratch for them
                const hp::Scratch scratch(dpwt_scratch(s.n));
                const hp::Scratch g(h.m);
                kernels::mirrorfilt(h.taps, g.data(), h.m);
                dpwt(x, s.n, s.ncols, L, s.J, g.data(), h.taps, h.m, wc, scratch.data());
            }};
}

// ortho_reconstruct(wc, L, h): the inverse; levels outside 0 .. J are read as the analysis
// produces them, below 0 as 0 and above J as J.
inline host::plan::Plan plan_ortho_reconstruct(const host::plan::Call& call)
{
    namespace hp = host::plan;
    const hp::Plugin p = "ortho_reconstruct";
    hp::require_counts(call, p, 3, host::message::three_inputs);
    const auto& in = call.inputs;
    const hp::DyadicSignal s = hp::dyadic_signal(in[0], p);
    const int L = std::clamp(hp::rounded_level(in[1], p), 0, s.J);
    const hp::Filter h = hp::filter(in[2], p);
    const double* wc = in[0].values;
    return {p, in[0].rows, in[0].cols, false, [=](double* x) {
                if (s.ncols == 0) return;  // n x 0: no signals, and no scratch for them
                const hp::Scratch scratch(dpwt_scratch(s.n));
                const hp::Scratch g(h.m);
                kernels::mirrorfilt(h.taps, g.data(), h.m);
                idpwt(wc, s.n, s.ncols, L, s.J, g.data(), h.taps, h.m, x, scratch.data());
            }};
}

// planar_decompose(x, L, h) and planar_reconstruct(wc, L, h): an image of 2^a x 2^b, square or
// not, and its coefficients in the two-dimensional layout (orthogonal/planar.h), J = min(a, b).
// The synthesis reads levels outside 0 .. J as 0 or J; its length message names the short form
// of its name.
inline host::plan::Plan plan_planar(const host::plan::Call& call, bool analysis)
{
    namespace hp = host::plan;
    const hp::Plugin p = analysis ? "planar_decompose" : "planar_reconstruct";
    // Their count message writes "3", unlike the other plug-ins' words (see host/messages.h).
    hp::require_counts(call, p, 3, host::message::planar_inputs);
    const auto& in = call.inputs;
    const hp::DyadicImage s = hp::dyadic_image(
        in[0], p, analysis ? host::message::dyadic_sides : host::message::planar_reconstruct_sides);
    const int level = hp::rounded_level(in[1], p);
    const int L = analysis ? level : std::clamp(level, 0, s.J);
    const hp::Filter h = hp::filter(in[2], p);
    const double* from = in[0].values;
    return {p, in[0].rows, in[0].cols, false, [=](double* to) {
                const hp::Scratch scratch(analysis ? dpwt2_scratch(s.rows, s.cols, h.m)
                                                   : idpwt2_scratch(s.rows, s.cols, h.m));
                const hp::Scratch g(h.m);
                kernels::mirrorfilt(h.taps, g.data(), h.m);
                if (analysis)
                    dpwt2(from, s.rows, s.cols, L, s.J, g.data(), h.taps, h.m, to, scratch.data());
                else
                    idpwt2(from, s.rows, s.cols, L, s.J, g.data(), h.taps, h.m, to, scratch.data());
            }};
}
inline host::plan::Plan plan_planar_decompose(const host::plan::Call& call)
{
    return plan_planar(call, true);
}
inline host::plan::Plan plan_planar_reconstruct(const host::plan::Call& call)
{
    return plan_planar(call, false);
}

// The single stages (x, h): one periodized filter stage of a row, or of the first column of any
// other array, of dyadic length n: n/2 values (decimate) or 2n (interpolate), a row when x has
// one row, otherwise a column.
enum class Stage {
    decimate_coarse,     // downlo(x, h)
    decimate_detail,     // downhi(x, mirrorfilt(h))
    interpolate_coarse,  // uplo(x, h)
    interpolate_detail   // uphi(x, mirrorfilt(h))
};
inline host::plan::Plan plan_single_stage(const host::plan::Call& call, const host::plan::Plugin& p,
                                          Stage stage)
{
    namespace hp = host::plan;
    hp::require_counts(call, p, 2, host::message::two_inputs);
    const auto& in = call.inputs;
    const hp::DyadicSignal s = hp::first_column_signal(in[0], p);
    const hp::Filter h = hp::filter(in[1], p);
    const bool decimate = stage == Stage::decimate_coarse || stage == Stage::decimate_detail;
    if (!decimate)
        hp::require(p, host::rules::derived_size(2, s.n, host::message::interpolation_size,
                                                 in[0].rows, in[0].cols));
    const std::size_t length = decimate ? s.n / 2 : 2 * static_cast<std::size_t>(s.n);
    const double* x = in[0].values;
    hp::Plan plan{p, s.rows == 1 ? 1 : length, s.rows == 1 ? length : 1, false, [=](double* out) {
                      const bool detail =
                          !(stage == Stage::decimate_coarse || stage == Stage::interpolate_coarse);
                      const hp::Scratch g(detail ? h.m : 0);
                      if (detail) kernels::mirrorfilt(h.taps, g.data(), h.m);
                      switch (stage) {
                          case Stage::decimate_coarse:
                              kernels::downlo(x, s.n, h.taps, h.m, out);
                              break;
                          case Stage::decimate_detail:
                              kernels::downhi(x, s.n, g.data(), h.m, out);
                              break;
                          case Stage::interpolate_coarse:
                              kernels::uplo(x, s.n, h.taps, h.m, out);
                              break;
                          case Stage::interpolate_detail:
                              kernels::uphi(x, s.n, g.data(), h.m, out);
                              break;
                      }
                  }};
    hp::warn_first_column(plan, in[0]);
    return plan;
}
inline host::plan::Plan plan_decimate_coarse(const host::plan::Call& call)
{
    return plan_single_stage(call, "decimate_coarse", Stage::decimate_coarse);
}
inline host::plan::Plan plan_decimate_detail(const host::plan::Call& call)
{
    return plan_single_stage(call, "decimate_detail", Stage::decimate_detail);
}
inline host::plan::Plan plan_interpolate_coarse(const host::plan::Call& call)
{
    return plan_single_stage(call, "interpolate_coarse", Stage::interpolate_coarse);
}
inline host::plan::Plan plan_interpolate_detail(const host::plan::Call& call)
{
    return plan_single_stage(call, "interpolate_detail", Stage::interpolate_detail);
}

}  // namespace orthogonal
