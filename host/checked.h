// The checked C++ layer's common part: arrays as spans with a shape, results as vectors with a
// shape, and the argument rules of the gateways applied to them. A rejected call throws
// std::invalid_argument carrying the gateway's message, before any work is done. Header only;
// no host is needed.
//
// Each plug-in has two forms in its family's checked.h: plan_<name>(...) checks the arguments
// and returns a Plan (the result's shape and the work that fills it), and <name>(...) runs that
// plan into a new Matrix. A plan reads its inputs when it runs: they must outlive it.
#pragma once

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstddef>
#include <functional>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "host/messages.h"
#include "host/rules.h"
#include "host/shape.h"

namespace host::checked {

// A rows x cols array of doubles in column-major order (element (r, c) at r + c * rows), as a
// plug-in receives it. values.size() must be rows * cols.
struct ArrayView {
    std::span<const double> values;
    std::size_t rows;
    std::size_t cols;
};

// A vector read as the 1 x n row a host passes for it.
inline ArrayView row(std::span<const double> x) { return {x, 1, x.size()}; }

// A result: rows * cols doubles in column-major order.
struct Matrix {
    std::vector<double> values;
    std::size_t rows = 0;
    std::size_t cols = 0;
};

inline Matrix zeros(std::size_t rows, std::size_t cols)
{
    return {std::vector<double>(rows * cols, 0.0), rows, cols};
}

// A checked call: the rows x cols shape of its result, and the driver call that writes it into
// zero-filled storage of rows * cols doubles (column-major). run allocates its own scratch and
// touches no other state, so plans may run on several threads at once.
struct Plan {
    std::size_t rows = 0;
    std::size_t cols = 0;
    std::function<void(double* out)> run;
};

inline Matrix evaluate(const Plan& plan)
{
    Matrix result = zeros(plan.rows, plan.cols);
    plan.run(result.values.data());
    return result;
}

// Scratch of count doubles, zero-filled as the gateways' scratch arrays are.
inline std::vector<double> scratch(std::size_t count) { return std::vector<double>(count, 0.0); }

// The message of a host array that is not real double, for callers that check types themselves.
inline std::string real_double_message(const char* plugin)
{
    return message_text(message::real_double, plugin);
}

[[noreturn]] inline void reject(const std::string& message) { throw std::invalid_argument(message); }

// A view whose span does not hold rows * cols values is a caller's fault no host can make.
inline void require_consistent(const ArrayView& a, const char* plugin)
{
    if (a.values.size() != a.rows * a.cols || (a.rows != 0 && a.values.size() / a.rows != a.cols))
        reject(std::string(plugin) + ": the span holds " + std::to_string(a.values.size()) +
               " values, not rows x cols = " + std::to_string(a.rows) + " x " +
               std::to_string(a.cols));
}

inline void require_int_size(std::size_t rows, std::size_t cols, const char* plugin)
{
    if (!fits_int(rows, cols))
        reject(message_text(message::int_size, plugin) + rules::got(rows, cols));
}

// The value a rule of host/rules.h read, or std::invalid_argument with the text a gateway ends
// the call with: the rule's message for the plug-in, or the caller's own text where the rule
// refuses with `own` (the length and shape texts that callers pass in full), then what was
// received.
template <class T>
T take(const Ruled<T>& ruled, const char* plugin, const Message* own = nullptr,
       const char* own_text = nullptr, const Message* other = nullptr,
       const char* other_text = nullptr)
{
    if (ruled.ok()) return ruled.value;
    const Message* m = ruled.refusal.message;
    const std::string text = m == own && own_text != nullptr       ? std::string(own_text)
                             : m == other && other_text != nullptr ? std::string(other_text)
                                                                   : message_text(*m, plugin);
    reject(text + ruled.refusal.received);
}

inline void require(const Refusal& refusal, const char* plugin)
{
    if (refusal.message != nullptr) take(Ruled<int>{0, refusal}, plugin);
}

// As host::dyadic_signal: a row is one signal, otherwise every column is one.
using DyadicSignal = rules::DyadicSignal;
inline DyadicSignal dyadic_signal(const ArrayView& x, const char* plugin,
                                  const char* not_dyadic_message)
{
    require_consistent(x, plugin);
    return take(rules::dyadic_signal(x.rows, x.cols), plugin, &message::dyadic_length,
                not_dyadic_message);
}

// As host::first_column_signal: n x 0 has no first column.
inline DyadicSignal first_column_signal(const ArrayView& x, const char* plugin,
                                        const char* not_dyadic_message)
{
    require_consistent(x, plugin);
    return take(rules::first_column_signal(x.rows, x.cols), plugin, &message::dyadic_length,
                not_dyadic_message);
}

// As host::dyadic_table: n = rows, D = columns - 1.
using DyadicTable = rules::DyadicTable;
inline DyadicTable dyadic_table(const ArrayView& t, const char* plugin,
                                const char* not_dyadic_message)
{
    require_consistent(t, plugin);
    return take(rules::dyadic_table(t.rows, t.cols), plugin, &message::dyadic_length,
                not_dyadic_message);
}

// As host::require_table_depth: D within 0 .. log2(n).
inline void require_table_depth(const ArrayView& t, const DyadicTable& table, const char* plugin)
{
    require(rules::table_depth(table, t.rows, t.cols), plugin);
}

// As host::square_image.
using SquareImage = rules::SquareImage;
inline SquareImage square_image(const ArrayView& x, const char* plugin,
                                const char* not_square_message, const char* not_dyadic_message)
{
    require_consistent(x, plugin);
    return take(rules::square_image(x.rows, x.cols), plugin, &message::square, not_square_message,
                &message::dyadic_sides, not_dyadic_message);
}

// As host::integer_argument, for a value already read from its array.
using Rounding = rules::Rounding;
inline int integer_argument(double v, const char* plugin, const char* what, Rounding rounding)
{
    const bool depth = std::string(what) == "depth";
    return take(rules::integer_argument(1, v, rounding, depth ? rules::kDepth : rules::kLevel),
                plugin);
}

inline int rounded_level(double v, const char* plugin) { return take(rules::rounded_level(1, v), plugin); }

// As host::filter: all taps; m may be 0.
struct Filter {
    const double* taps;
    int m;
};
inline Filter filter(std::span<const double> h, const char* plugin)
{
    return {h.data(), take(rules::filter_length(h.size(), 1), plugin)};
}

// As host::triadic_degree: truncated, or -1 when NaN or outside the int range.
inline int triadic_degree(double v) { return rules::triadic_degree(1, v).value; }

// As host::refinement_length.
inline int refinement_length(const ArrayView& s, int degree, const char* plugin)
{
    require_consistent(s, plugin);
    return take(rules::refinement_length(s.rows, s.cols, degree), plugin);
}

// As host::triadic_pyramid.
using TriadicLayout = rules::TriadicLayout;
using TriadicPyramid = rules::TriadicPyramid;
inline TriadicPyramid triadic_pyramid(const ArrayView& data, double level, double degree,
                                      const char* plugin, TriadicLayout layout,
                                      const char* not_triadic_message)
{
    const int L = take(rules::triadic_level(1, level), plugin);
    require_consistent(data, plugin);
    TriadicPyramid p = take(rules::triadic_data(data.rows, data.cols, L, layout), plugin,
                            &message::triadic_length, not_triadic_message,
                            &message::triadic_coefficients, not_triadic_message);
    p.degree = triadic_degree(degree);
    require(rules::pyramid_degree(p.degree), plugin);
    return p;
}

}  // namespace host::checked
