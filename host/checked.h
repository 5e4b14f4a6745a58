// The checked C++ layer's common part: the face of the plans (host/plan.h) for C++ callers.
// Arrays go in as spans with a shape, results come out as vectors with a shape, and a refused
// call throws host::checked::Rejected, a std::invalid_argument carrying the plug-in's message and
// identifier (host/messages.h), before any work is done. Running out of memory throws
// host::plan::OutOfMemory, a std::bad_alloc. Header only; no host is needed.
//
// Warnings (a matrix of which a plug-in reads only the first column) go to the handler set by
// set_warning_handler; by default they are written to std::cerr as "warning: <text>".
#pragma once

#include <cstddef>
#include <functional>
#include <iostream>
#include <span>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "host/plan.h"

namespace host::checked {

using plan::Matrix;
using plan::Rejected;

// A rows x cols array of doubles in column-major order (element (r, c) at r + c * rows), as a
// plug-in receives it. values.size() must be rows * cols. An array of three dimensions,
// rows x cols / pages x pages (a rectangular image's planar table), has pages > 1.
struct ArrayView {
    std::span<const double> values;
    std::size_t rows;
    std::size_t cols;
    std::size_t pages = 1;
};

// A vector read as the 1 x n row a host passes for it.
inline ArrayView row(std::span<const double> x) { return {x, 1, x.size()}; }

using WarningHandler = std::function<void(const plan::Warning&)>;
inline WarningHandler& warning_handler()
{
    static WarningHandler handler = [](const plan::Warning& w) {
        std::cerr << "warning: " << w.text << '\n';
    };
    return handler;
}
// Replaces the handler of warnings for every later call (not safe while calls run).
inline void set_warning_handler(WarningHandler handler) { warning_handler() = std::move(handler); }

// A view whose span does not hold rows * cols values is a caller's fault no host can make.
inline plan::Input input(const ArrayView& a)
{
    if (a.values.size() != a.rows * a.cols || (a.rows != 0 && a.values.size() / a.rows != a.cols))
        throw std::invalid_argument("the span holds " + std::to_string(a.values.size()) +
                                    " values, not rows x cols = " + std::to_string(a.rows) + " x " +
                                    std::to_string(a.cols));
    if (a.pages == 0 || a.cols % a.pages != 0)
        throw std::invalid_argument(std::to_string(a.cols) + " columns are no " +
                                    std::to_string(a.pages) + " pages");
    plan::Input in = plan::Input::array(a.values.data(), a.rows, a.cols);
    in.pages = a.pages;
    return in;
}
// A filter: its taps as an m x 1 array.
inline plan::Input input(std::span<const double> taps)
{
    return plan::Input::array(taps.data(), taps.size(), 1);
}
inline plan::Input input(const double& v) { return plan::Input::scalar(v); }
inline plan::Input input(std::string_view text) { return plan::Input::named(std::string(text)); }

// Runs a plan into a new Matrix, after handing its warnings to the handler.
inline Matrix evaluate(const plan::Plan& p)
{
    for (const plan::Warning& w : p.warnings) warning_handler()(w);
    Matrix result{std::vector<double>(p.rows * p.cols, 0.0), p.rows, p.cols, p.pages};
    p.run(result.values.data());
    return result;
}

// The call of a plan maker with the given inputs, one result asked for.
template <class... Inputs>
Matrix call(plan::Maker make, const Inputs&... inputs)
{
    const plan::Input in[] = {input(inputs)...};
    return evaluate(make({in, 1}));
}

}  // namespace host::checked
