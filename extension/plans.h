// The plans of the extension plug-ins (host/plan.h): extend_signal, extend_image, crop_signal and
// crop_image; and the mode option through which a plug-in that transforms signals or images of
// 2^J samples takes any length: read it with mode_option, size it with signal_extension or
// image_extension, run through around().
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <span>
#include <string>
#include <utility>

#include "extension/extend.h"
#include "host/plan.h"

namespace extension {

namespace plans {

namespace hp = host::plan;

// Two or three inputs (two when `three` is false), at most one result.
inline void require_counts(const hp::Call& call, const hp::Plugin& p, bool three)
{
    const std::size_t given = call.inputs.size();
    if (three ? (given < 2 || given > 3) : given != 2)
        hp::reject(p, three ? host::message::two_or_three_inputs : host::message::two_inputs);
    if (call.outputs > 1) hp::reject(p, host::message::one_output);
}

// The arguments of extend_signal and extend_image, checked in the order of their messages: the
// counts, x (real double, nonempty: `empty` refuses it), the mode, then the optional level (-1
// when left out, else an integer >= 0, rounded as the transforms round it).
struct Extending {
    const host::plan::Input* x;
    Mode mode;
    int L;
};
inline Extending extending(const hp::Call& call, const hp::Plugin& p, const host::Message& empty)
{
    require_counts(call, p, true);
    const hp::Input& x = call.inputs[0];
    hp::require_real_double(x, p);
    if (x.count() == 0) hp::reject(p, empty, host::rules::got(x.rows, x.cols));
    Mode mode{};
    const hp::Input& name = call.inputs[1];
    if (!(name.kind == hp::Input::Kind::text && name.rows == 1 && mode_named(name.text, mode)))
        hp::reject(p, host::message::extension_mode);
    int L = -1;
    if (call.inputs.size() == 3) {
        L = hp::rounded_level(call.inputs[2], p);
        if (L < 0) hp::reject(p, host::message::extension_level);
    }
    return {&x, mode, L};
}

// The arguments of crop_signal and crop_image: the counts, then y and the length or size, both
// real double.
inline std::pair<const hp::Input&, const hp::Input&> cropping(const hp::Call& call,
                                                              const hp::Plugin& p)
{
    require_counts(call, p, false);
    hp::require_real_double(call.inputs[0], p);
    hp::require_real_double(call.inputs[1], p);
    return {call.inputs[0], call.inputs[1]};
}

// A positive integer read from a real double value, or 0 when it is none.
inline std::size_t count_value(double v)
{
    return v >= 1 && v == std::floor(v) && v < 9.0e15 ? static_cast<std::size_t>(v) : 0;
}

}  // namespace plans

// extend_signal(x, mode [, L]): x a nonempty real double row (one signal) or matrix (every column
// a signal) of n samples, mode one of the eight names of extend.h, L an integer >= 0. The result:
// 1 x N for a row, N x cols otherwise, N = extended_length(n, L) (L left out: -1), x at rows
// leading(n, N) + 1 .. of every signal.
inline host::plan::Plan plan_extend_signal(const host::plan::Call& call)
{
    namespace hp = host::plan;
    const hp::Plugin p = "extend_signal";
    const plans::Extending e = plans::extending(call, p, host::message::nonempty_signal);
    const hp::Input& x = *e.x;
    const Mode mode = e.mode;
    const host::SignalShape s = host::dyadic_shape(x.rows, x.cols);
    const std::size_t N = extended_length(s.n, e.L);
    const double* values = x.values;
    const bool row = x.rows == 1;
    return {p, row ? 1 : N, row ? N : s.ncols, false,
            [=](double* y) { extend_columns(values, s.n, s.ncols, N, mode, y); }};
}

// extend_image(x, mode [, L]): x a nonempty real double rows x cols image, mode and L as
// extend_signal's; the result is R x C (extended_size), x at rows leading(rows, R) + 1 .. and
// columns leading(cols, C) + 1 ...
inline host::plan::Plan plan_extend_image(const host::plan::Call& call)
{
    namespace hp = host::plan;
    const hp::Plugin p = "extend_image";
    const plans::Extending e = plans::extending(call, p, host::message::nonempty_image);
    const hp::Input& x = *e.x;
    // An m x n x k array would reach the plan as m x nk, its pages' columns mixed.
    if (x.pages > 1) hp::reject(p, host::message::image_one_page);
    const Mode mode = e.mode;
    std::size_t R = 0, C = 0;
    extended_size(x.rows, x.cols, e.L, R, C);
    const double* values = x.values;
    const std::size_t rows = x.rows, cols = x.cols;
    return {p, R, C, false,
            [=](double* y) { extension::extend_image(values, rows, cols, R, C, mode, y); }};
}

// crop_signal(y, n): the n samples that extend_signal put into every signal of y (a row, or
// every column of a matrix of N >= n rows); the result has n in place of N.
inline host::plan::Plan plan_crop_signal(const host::plan::Call& call)
{
    namespace hp = host::plan;
    const hp::Plugin p = "crop_signal";
    const auto [y, length] = plans::cropping(call, p);
    const host::SignalShape s = host::dyadic_shape(y.rows, y.cols);
    const std::size_t n = length.count() == 1 ? plans::count_value(length.values[0]) : 0;
    if (n == 0 || n > s.n)
        hp::reject(p, host::message::crop_length, host::rules::got(y.rows, y.cols));
    const double* values = y.values;
    const bool row = y.rows == 1;
    return {p, row ? 1 : n, row ? n : s.ncols, false,
            [=](double* x) { crop_columns(values, s.n, s.ncols, n, x); }};
}

// crop_image(y, [rows cols]): the rows x cols image that extend_image put into y.
inline host::plan::Plan plan_crop_image(const host::plan::Call& call)
{
    namespace hp = host::plan;
    const hp::Plugin p = "crop_image";
    const auto [y, size] = plans::cropping(call, p);
    if (y.pages > 1) hp::reject(p, host::message::image_one_page);
    const std::size_t rows = size.count() == 2 ? plans::count_value(size.values[0]) : 0;
    const std::size_t cols = size.count() == 2 ? plans::count_value(size.values[1]) : 0;
    if (rows == 0 || cols == 0 || rows > y.rows || cols > y.cols)
        hp::reject(p, host::message::crop_size, host::rules::got(y.rows, y.cols));
    const double* values = y.values;
    const std::size_t R = y.rows, C = y.cols;
    return {p, rows, cols, false,
            [=](double* x) { extension::crop_image(values, R, C, rows, cols, x); }};
}

// The mode option of a plug-in that transforms 2^J samples: a ("mode", name) pair ending its
// inputs, name "periodization" (the transform as it is, the default) or one of extend.h's.
struct ModeOption {
    bool extend = false;  // false: periodization, the plug-in's own length rules
    Mode mode = Mode::zero;
};

// Reads a mode's name: "periodization" (no extension) or one of extend.h's; any other input is
// refused with `unknown`.
inline void read_mode(const host::plan::Input& name, const host::plan::Plugin& p,
                      ModeOption& option,
                      const host::Message& unknown = host::message::denoise_mode)
{
    namespace hp = host::plan;
    option = {};
    const bool text = name.kind == hp::Input::Kind::text && name.rows == 1;
    if (text && name.text == "periodization") return;
    if (!(text && mode_named(name.text, option.mode))) hp::reject(p, unknown);
    option.extend = true;
}

// Reads the pair when the inputs from `first` on end with one (the word "mode", then text) and
// returns the count of inputs before it: inputs.size() without a pair. A pair whose name is no
// mode is refused with `unknown`. A call whose options never held the word "mode" reads as before.
inline std::size_t mode_option(std::span<const host::plan::Input> inputs, std::size_t first,
                               const host::plan::Plugin& p, ModeOption& option,
                               const host::Message& unknown = host::message::denoise_mode)
{
    namespace hp = host::plan;
    option = {};
    const std::size_t n = inputs.size();
    if (n < first + 2) return n;
    const hp::Input& word = inputs[n - 2];
    if (!(word.kind == hp::Input::Kind::text && word.rows == 1 && word.text == "mode")) return n;
    read_mode(inputs[n - 1], p, option, unknown);
    return n - 2;
}

// A signal of n samples taken to N = the next power of two under a mode (N = n without one, or
// when n is one already). around(x, y, body) runs body(xe, ye) on the N samples of the extension
// of x and crops ye into y (n values each); with N = n it runs body(x, y) itself, the same bits
// as a call without the option.
struct SignalExtension {
    std::size_t n = 0;
    std::size_t N = 0;
    Mode mode = Mode::zero;

    template <class Body>
    void around(const double* x, double* y, Body&& body) const
    {
        if (N == n) {
            body(x, y);
            return;
        }
        const host::plan::Scratch work(2 * N);
        double* xe = work.data();
        extend_columns(x, n, 1, N, mode, xe);
        body(static_cast<const double*>(xe), xe + N);
        crop_columns(xe + N, N, 1, n, y);
    }
};
inline SignalExtension signal_extension(std::size_t n, const ModeOption& option)
{
    return {n, option.extend ? extended_length(n, -1) : n, option.mode};
}

// An image of rows x cols taken to R x C: each side to its next power of two (or, with square,
// both to the power of two of the longer side); around as SignalExtension's.
struct ImageExtension {
    std::size_t rows = 0, cols = 0;
    std::size_t R = 0, C = 0;
    Mode mode = Mode::zero;

    template <class Body>
    void around(const double* x, double* y, Body&& body) const
    {
        if (R == rows && C == cols) {
            body(x, y);
            return;
        }
        const host::plan::Scratch work(2 * R * C);
        double* xe = work.data();
        extension::extend_image(x, rows, cols, R, C, mode, xe);
        body(static_cast<const double*>(xe), xe + R * C);
        extension::crop_image(xe + R * C, R, C, rows, cols, y);
    }
};
inline ImageExtension image_extension(std::size_t rows, std::size_t cols, const ModeOption& option,
                                      bool square = false)
{
    ImageExtension e{rows, cols, rows, cols, option.mode};
    if (!option.extend) return e;
    extended_size(rows, cols, -1, e.R, e.C);
    if (square) e.R = e.C = std::max(e.R, e.C);
    return e;
}

}  // namespace extension
