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
    return std::string(plugin) + " requires real double input";
}

[[noreturn]] inline void reject(const std::string& message) { throw std::invalid_argument(message); }

[[noreturn]] inline void reject_requires(const char* plugin, const std::string& text)
{
    reject(std::string(plugin) + " requires " + text);
}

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
    if (!fits_int(rows, cols)) reject_requires(plugin, "fewer than 2^31 elements");
}

// As host::dyadic_signal: a row is one signal, otherwise every column is one.
struct DyadicSignal {
    int rows;
    int cols;
    int n;
    int ncols;
    int J;  // n = 2^J
};
inline DyadicSignal dyadic_signal(const ArrayView& x, const char* plugin,
                                  const char* not_dyadic_message)
{
    require_consistent(x, plugin);
    require_int_size(x.rows, x.cols, plugin);
    const SignalShape shape = dyadic_shape(x.rows, x.cols);
    const int J = dyadic_exponent(shape.n);
    if (J < 0) reject(not_dyadic_message);
    return {static_cast<int>(x.rows), static_cast<int>(x.cols), static_cast<int>(shape.n),
            static_cast<int>(shape.ncols), J};
}

// As host::dyadic_table: n = rows, D = columns - 1.
struct DyadicTable {
    int n;
    int cols;
    int D;
    int J;
};
inline DyadicTable dyadic_table(const ArrayView& t, const char* plugin,
                                const char* not_dyadic_message)
{
    require_consistent(t, plugin);
    require_int_size(t.rows, t.cols, plugin);
    const int J = dyadic_exponent(t.rows);
    if (J < 0) reject(not_dyadic_message);
    const int cols = static_cast<int>(t.cols);
    return {static_cast<int>(t.rows), cols, cols - 1, J};
}

// As host::square_image.
struct SquareImage {
    int n;
    int J;
};
inline SquareImage square_image(const ArrayView& x, const char* plugin,
                                const char* not_square_message, const char* not_dyadic_message)
{
    require_consistent(x, plugin);
    require_int_size(x.rows, x.cols, plugin);
    if (x.rows != x.cols) reject(not_square_message);
    const int J = dyadic_exponent(x.rows);
    if (J < 0) reject(not_dyadic_message);
    return {static_cast<int>(x.rows), J};
}

// As host::Rounding and host::integer_argument, for a value already read from its array.
enum class Rounding { half_up, toward_zero, half_toward_zero };
inline int integer_argument(double v, const char* plugin, const char* what, Rounding rounding)
{
    if (!std::isfinite(v)) reject_requires(plugin, std::string("a finite ") + what);
    double r = 0.0;
    switch (rounding) {
    case Rounding::half_up: r = std::floor(v + 0.5); break;
    case Rounding::toward_zero: r = std::trunc(v); break;
    case Rounding::half_toward_zero: r = std::trunc(v + 0.5); break;
    }
    if (!(r >= static_cast<double>(INT_MIN) && r <= static_cast<double>(INT_MAX)))
        reject_requires(plugin, std::string("a ") + what + " within the int range");
    return static_cast<int>(r);
}

inline int rounded_level(double v, const char* plugin)
{
    return integer_argument(v, plugin, "level", Rounding::half_up);
}

// As host::filter: all taps; m may be 0.
struct Filter {
    const double* taps;
    int m;
};
inline Filter filter(std::span<const double> h, const char* plugin)
{
    require_int_size(h.size(), 1, plugin);
    return {h.data(), static_cast<int>(h.size())};
}

// As host::triadic_degree: truncated, or -1 when NaN or outside the int range.
inline int triadic_degree(double v)
{
    const double r = std::trunc(v);
    if (!(r >= static_cast<double>(INT_MIN) && r <= static_cast<double>(INT_MAX))) return -1;
    return static_cast<int>(r);
}

// As host::refinement_length.
inline int refinement_length(const ArrayView& s, int degree, const char* plugin)
{
    require_consistent(s, plugin);
    require_int_size(s.rows, s.cols, plugin);
    const long long n = static_cast<long long>(triadic_shape(s.rows, s.cols).n);
    if ((degree == 0 || degree == 2) && n > 0 && s.rows == 0)
        reject_requires(plugin, "a nonempty sequence");
    if (degree == 2 && n < 3) reject_requires(plugin, "at least three values for degree 2");
    if (3 * n > INT_MAX) reject_requires(plugin, "fewer than 2^31 elements");
    return static_cast<int>(n);
}

// As host::triadic_pyramid.
enum class TriadicLayout { signal, coefficients };
struct TriadicPyramid {
    int n;
    int J;
    int L;
    int degree;
};
inline TriadicPyramid triadic_pyramid(const ArrayView& data, double level, double degree,
                                      const char* plugin, TriadicLayout layout,
                                      const char* not_triadic_message)
{
    if (level < 1) reject(std::string("In ") + plugin + ": L must be >= 1");
    const int L = integer_argument(level, plugin, "level", Rounding::toward_zero);

    require_consistent(data, plugin);
    require_int_size(data.rows, data.cols, plugin);
    const long long length = static_cast<long long>(triadic_shape(data.rows, data.cols).n);
    const long long n = layout == TriadicLayout::signal ? length : length / 2;
    const int J = triadic_exponent(static_cast<std::size_t>(n));
    if (J < 0) reject(not_triadic_message);
    if (layout == TriadicLayout::signal && 2 * n > INT_MAX)
        reject_requires(plugin, "fewer than 2^31 elements");
    if (length > 0 && data.rows == 0)
        reject_requires(plugin, layout == TriadicLayout::signal ? "a nonempty signal"
                                                                : "a nonempty coefficient row");
    if (L > J) reject(std::string("In ") + plugin + ": L must be <= log3(n)");

    const int d = triadic_degree(degree);
    if (d != 0 && d != 2) reject_requires(plugin, "a degree of 0 or 2");
    return {static_cast<int>(n), J, L, d};
}

}  // namespace host::checked
