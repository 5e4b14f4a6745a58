// Signal lengths from array shapes, and the power tests the gateways apply to them.
// Pure functions: no host is needed to call or test them.
#pragma once

#include <climits>
#include <cstddef>

namespace host {

// Whether a rows x cols array can be addressed with 32-bit int lengths and products.
constexpr bool fits_int(std::size_t rows, std::size_t cols)
{
    return rows <= INT_MAX && cols <= INT_MAX && (rows == 0 || cols <= INT_MAX / rows);
}

// J with n = base^J, found by multiplying from 1 as the gateways do; -1 when n is no power of
// base (n = 0 included).
constexpr int exponent_of(std::size_t n, std::size_t base)
{
    std::size_t p = 1;
    int J = 0;
    while (p < n) {
        p *= base;
        ++J;
    }
    return p == n ? J : -1;
}

constexpr int dyadic_exponent(std::size_t n) { return exponent_of(n, 2); }
constexpr int triadic_exponent(std::size_t n) { return exponent_of(n, 3); }

// A signal matrix read as ncols signals of n samples each.
struct SignalShape {
    std::size_t n;
    std::size_t ncols;
};

// Dyadic plug-ins: a row vector is one signal; otherwise every column is a signal.
constexpr SignalShape dyadic_shape(std::size_t rows, std::size_t cols)
{
    return rows == 1 ? SignalShape{cols, 1} : SignalShape{rows, cols};
}

// Triadic plug-ins: a column vector is one signal of its rows; otherwise n is the columns.
constexpr SignalShape triadic_shape(std::size_t rows, std::size_t cols)
{
    return cols == 1 ? SignalShape{rows, 1} : SignalShape{cols, rows};
}

}  // namespace host
