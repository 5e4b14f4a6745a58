// Checked calls of the orthogonal wavelet transforms: the arguments, shapes and messages of the
// plug-ins ortho_decompose, ortho_reconstruct, planar_decompose, planar_reconstruct and the four
// single stages, on spans instead of host arrays (see host/checked.h).
//
//   const host::checked::Matrix wc =
//       orthogonal::checked::ortho_decompose(host::checked::row(x), 2, h);
#pragma once

#include <algorithm>

#include "host/checked.h"
#include "kernels/filters.h"
#include "orthogonal/planar.h"
#include "orthogonal/pyramid.h"

namespace orthogonal::checked {

using host::checked::ArrayView;
using host::checked::Matrix;
using host::checked::Plan;

// g = mirrorfilt(h), in storage that stays valid for a plan's run.
inline std::vector<double> high_pass(const host::checked::Filter& h)
{
    std::vector<double> g = host::checked::scratch(std::max(h.m, 1));
    kernels::mirrorfilt(h.taps, g.data(), h.m);
    return g;
}

// x: a signal (one row) or a matrix of signals in its columns, of dyadic length n; the result
// has x's shape, coarse block of level L at 0 .. 2^L - 1, details of level j at 2^j .. 2^(j+1) - 1.
inline Plan plan_ortho_decompose(const ArrayView& x, double level, std::span<const double> filter)
{
    const host::checked::Plugin p = "ortho_decompose";
    const auto s = host::checked::dyadic_signal(x, p);
    const int L = host::checked::rounded_level(level, p);
    const auto h = host::checked::filter(filter, p);
    const double* in = x.values.data();
    return {x.rows, x.cols, [=](double* out) {
                std::vector<double> g = high_pass(h);
                host::checked::Scratch work(s.n);
                orthogonal::dpwt(in, s.n, s.ncols, L, s.J, g.data(), h.taps, h.m, out, work.data());
            }};
}

// The inverse of ortho_decompose; levels outside 0 .. J are read as 0 or J.
inline Plan plan_ortho_reconstruct(const ArrayView& wc, double level, std::span<const double> filter)
{
    const host::checked::Plugin p = "ortho_reconstruct";
    const auto s = host::checked::dyadic_signal(wc, p);
    const int L = std::clamp(host::checked::rounded_level(level, p), 0, s.J);
    const auto h = host::checked::filter(filter, p);
    const double* in = wc.values.data();
    return {wc.rows, wc.cols, [=](double* out) {
                std::vector<double> g = high_pass(h);
                host::checked::Scratch work(s.n);
                orthogonal::idpwt(in, s.n, s.ncols, L, s.J, g.data(), h.taps, h.m, out, work.data());
            }};
}

// x: an n x n image, n = 2^J; the result is n x n in the two-dimensional layout.
inline Plan plan_planar_decompose(const ArrayView& x, double level, std::span<const double> filter)
{
    const host::checked::Plugin p = "planar_decompose";
    const auto s = host::checked::square_image(x, p);
    const int L = host::checked::rounded_level(level, p);
    const auto h = host::checked::filter(filter, p);
    const double* in = x.values.data();
    return {x.rows, x.cols, [=](double* out) {
                std::vector<double> g = high_pass(h);
                host::checked::Scratch work(3 * static_cast<std::size_t>(s.n));
                orthogonal::dpwt2(in, s.n, s.n, L, s.J, g.data(), h.taps, h.m, out, work.data());
            }};
}

// The inverse of planar_decompose; levels outside 0 .. J are read as 0 or J.
inline Plan plan_planar_reconstruct(const ArrayView& wc, double level, std::span<const double> filter)
{
    const host::checked::Plugin p = "planar_reconstruct";
    const auto s = host::checked::square_image(wc, p, host::message::planar_reconstruct_sides);
    const int L = std::clamp(host::checked::rounded_level(level, p), 0, s.J);
    const auto h = host::checked::filter(filter, p);
    const double* in = wc.values.data();
    return {wc.rows, wc.cols, [=](double* out) {
                std::vector<double> g = high_pass(h);
                host::checked::Scratch work(4 * static_cast<std::size_t>(s.n));
                orthogonal::idpwt2(in, s.n, s.n, L, s.J, g.data(), h.taps, h.m, out, work.data());
            }};
}

// One filter stage of a row, or of the first column of any other array, of dyadic length n:
// n/2 values (decimate) or 2n (interpolate), a row when x has one row, otherwise a column.
enum class Stage { decimate_coarse, decimate_detail, interpolate_coarse, interpolate_detail };
inline Plan plan_single_stage(const char* plugin, Stage stage, const ArrayView& x,
                              std::span<const double> filter)
{
    const host::checked::Plugin p = plugin;
    const auto s = host::checked::first_column_signal(x, p);
    const auto h = host::checked::filter(filter, p);
    const bool decimate = stage == Stage::decimate_coarse || stage == Stage::decimate_detail;
    if (!decimate)
        host::checked::require(p, host::rules::derived_size(2, s.n, host::message::interpolation_size,
                                                            x.rows, x.cols));
    const std::size_t length = decimate ? s.n / 2 : 2 * static_cast<std::size_t>(s.n);
    const double* in = x.values.data();
    const std::size_t rows = s.rows == 1 ? 1 : length;
    const std::size_t cols = s.rows == 1 ? length : 1;
    return {rows, cols, [=](double* out) {
                switch (stage) {
                case Stage::decimate_coarse: kernels::downlo(in, s.n, h.taps, h.m, out); break;
                case Stage::decimate_detail: kernels::downhi(in, s.n, high_pass(h).data(), h.m, out); break;
                case Stage::interpolate_coarse: kernels::uplo(in, s.n, h.taps, h.m, out); break;
                case Stage::interpolate_detail: kernels::uphi(in, s.n, high_pass(h).data(), h.m, out); break;
                }
            }};
}
inline Plan plan_decimate_coarse(const ArrayView& x, std::span<const double> h)
{
    return plan_single_stage("decimate_coarse", Stage::decimate_coarse, x, h);
}
inline Plan plan_decimate_detail(const ArrayView& x, std::span<const double> h)
{
    return plan_single_stage("decimate_detail", Stage::decimate_detail, x, h);
}
inline Plan plan_interpolate_coarse(const ArrayView& x, std::span<const double> h)
{
    return plan_single_stage("interpolate_coarse", Stage::interpolate_coarse, x, h);
}
inline Plan plan_interpolate_detail(const ArrayView& x, std::span<const double> h)
{
    return plan_single_stage("interpolate_detail", Stage::interpolate_detail, x, h);
}

inline Matrix ortho_decompose(const ArrayView& x, double L, std::span<const double> h)
{
    return host::checked::evaluate(plan_ortho_decompose(x, L, h));
}
inline Matrix ortho_reconstruct(const ArrayView& wc, double L, std::span<const double> h)
{
    return host::checked::evaluate(plan_ortho_reconstruct(wc, L, h));
}
inline Matrix planar_decompose(const ArrayView& x, double L, std::span<const double> h)
{
    return host::checked::evaluate(plan_planar_decompose(x, L, h));
}
inline Matrix planar_reconstruct(const ArrayView& wc, double L, std::span<const double> h)
{
    return host::checked::evaluate(plan_planar_reconstruct(wc, L, h));
}
inline Matrix decimate_coarse(const ArrayView& x, std::span<const double> h)
{
    return host::checked::evaluate(plan_decimate_coarse(x, h));
}
inline Matrix decimate_detail(const ArrayView& x, std::span<const double> h)
{
    return host::checked::evaluate(plan_decimate_detail(x, h));
}
inline Matrix interpolate_coarse(const ArrayView& x, std::span<const double> h)
{
    return host::checked::evaluate(plan_interpolate_coarse(x, h));
}
inline Matrix interpolate_detail(const ArrayView& x, std::span<const double> h)
{
    return host::checked::evaluate(plan_interpolate_detail(x, h));
}

}  // namespace orthogonal::checked
