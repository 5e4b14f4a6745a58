// The rules by which the gateways read their arguments, as pure functions of shapes and values:
// each returns what it read, or the message that refuses the call and what was received. The
// plans (host/plan.h) apply them to the inputs of a call.
// Header only, no host needed.
#pragma once

#include <climits>
#include <cmath>
#include <cstddef>
#include <string>

#include "host/messages.h"
#include "host/shape.h"

namespace host {

// A refused call: the message, and for shape messages what was received (" (got R x C)").
struct Refusal {
    const Message* message = nullptr;
    std::string received;
};

// What a rule read, unless it refused the call.
template <class T>
struct Ruled {
    T value{};
    Refusal refusal;
    bool ok() const { return refusal.message == nullptr; }
};

namespace rules {

inline std::string got(std::size_t rows, std::size_t cols)
{
    return " (got " + std::to_string(rows) + " x " + std::to_string(cols) + ")";
}

// A refusal of a rows x cols input.
inline Refusal shape_refusal(const Message& m, std::size_t rows, std::size_t cols)
{
    return {&m, got(rows, cols)};
}

template <class T>
Ruled<T> refuse(const Message& m, std::size_t rows, std::size_t cols)
{
    return {T{}, shape_refusal(m, rows, cols)};
}
template <class T>
Ruled<T> refuse(const Message& m)
{
    return {T{}, Refusal{&m, ""}};
}

// A signal matrix of dyadic length. A row is one signal; otherwise every column is one.
struct DyadicSignal {
    int rows;
    int cols;
    int n;
    int ncols;
    int J;  // n = 2^J
};
inline Ruled<DyadicSignal> dyadic_signal(std::size_t rows, std::size_t cols,
                                         const Message& not_dyadic = message::dyadic_length)
{
    if (!fits_int(rows, cols)) return refuse<DyadicSignal>(message::int_size, rows, cols);
    const SignalShape shape = dyadic_shape(rows, cols);
    const int J = dyadic_exponent(shape.n);
    if (J < 0) return refuse<DyadicSignal>(not_dyadic, rows, cols);
    return {{static_cast<int>(rows), static_cast<int>(cols), static_cast<int>(shape.n),
             static_cast<int>(shape.ncols), J},
            {}};
}

// As dyadic_signal, for the plug-ins that transform only the first column (a row counts as one):
// an array with rows but no columns has no first column and is refused as not dyadic.
inline Ruled<DyadicSignal> first_column_signal(std::size_t rows, std::size_t cols,
                                               const Message& not_dyadic = message::dyadic_length)
{
    Ruled<DyadicSignal> s = dyadic_signal(rows, cols, not_dyadic);
    if (s.ok() && s.value.ncols == 0) return refuse<DyadicSignal>(not_dyadic, rows, cols);
    return s;
}

// A table of n = rows (a power of two) and D = columns - 1 (-1 for no columns), as the table
// synthesis plug-ins read their input: no row-vector special case.
struct DyadicTable {
    int n;
    int cols;
    int D;
    int J;  // n = 2^J
};
inline Ruled<DyadicTable> dyadic_table(std::size_t rows, std::size_t cols,
                                       const Message& not_dyadic = message::dyadic_length)
{
    if (!fits_int(rows, cols)) return refuse<DyadicTable>(message::int_size, rows, cols);
    const int J = dyadic_exponent(rows);
    if (J < 0) return refuse<DyadicTable>(not_dyadic, rows, cols);
    const int c = static_cast<int>(cols);
    return {{static_cast<int>(rows), c, c - 1, J}, {}};
}

// D = columns - 1 of a table within 0 .. J: high first, then low.
inline Refusal table_depth(const DyadicTable& t, std::size_t rows, std::size_t cols)
{
    if (t.D > t.J) return shape_refusal(message::depth_high, rows, cols);
    if (t.D < 0) return shape_refusal(message::depth_low, rows, cols);
    return {};
}

// A square image of side n = 2^J: square first, then dyadic (0 x 0 is square but not dyadic).
struct SquareImage {
    int n;
    int J;  // n = 2^J
};
inline Ruled<SquareImage> square_image(std::size_t rows, std::size_t cols,
                                       const Message& not_dyadic = message::dyadic_sides)
{
    if (!fits_int(rows, cols)) return refuse<SquareImage>(message::int_size, rows, cols);
    if (rows != cols) return refuse<SquareImage>(message::square, rows, cols);
    const int J = dyadic_exponent(rows);
    if (J < 0) return refuse<SquareImage>(not_dyadic, rows, cols);
    return {{static_cast<int>(rows), J}, {}};
}

// An image of 2^a x 2^b: J = min(a, b), the stages both sides allow. Sides that are not both
// powers of two are refused as not square when they differ, else as not dyadic (0 x 0 included),
// so a square image reads as square_image reads it.
struct DyadicImage {
    int rows;
    int cols;
    int J;  // log2 of the shorter side
};
inline Ruled<DyadicImage> dyadic_image(std::size_t rows, std::size_t cols,
                                       const Message& not_dyadic = message::dyadic_sides)
{
    if (!fits_int(rows, cols)) return refuse<DyadicImage>(message::int_size, rows, cols);
    const int a = dyadic_exponent(rows), b = dyadic_exponent(cols);
    if (a < 0 || b < 0)
        return refuse<DyadicImage>(rows != cols ? message::square : not_dyadic, rows, cols);
    return {{static_cast<int>(rows), static_cast<int>(cols), a < b ? a : b}, {}};
}

// A filter of m taps: all elements of the array in storage order (m may be 0).
inline Ruled<int> filter_length(std::size_t rows, std::size_t cols)
{
    if (!fits_int(rows, cols)) return refuse<int>(message::int_size, rows, cols);
    return {static_cast<int>(rows * cols), {}};
}

// How a level or depth argument v becomes an int.
enum class Rounding {
    half_up,          // floor(v + 0.5)
    toward_zero,      // v truncated
    half_toward_zero  // v + 0.5 truncated
};

// The messages of one kind of integer argument.
struct IntegerMessages {
    const Message& nonempty;
    const Message& finite;
    const Message& in_int_range;
};
inline constexpr IntegerMessages kLevel{message::nonempty_level, message::finite_level,
                                        message::level_in_int_range};
inline constexpr IntegerMessages kDepth{message::nonempty_depth, message::finite_depth,
                                        message::depth_in_int_range};

// An argument of `count` elements whose first is v, turned into an int: empty arguments, NaN or
// infinite values and results outside the int range are refused.
inline Ruled<int> integer_argument(std::size_t count, double v, Rounding rounding,
                                   const IntegerMessages& what = kLevel)
{
    if (count == 0) return refuse<int>(what.nonempty);
    if (!std::isfinite(v)) return refuse<int>(what.finite);
    double r = 0.0;
    switch (rounding) {
        case Rounding::half_up:
            r = std::floor(v + 0.5);
            break;
        case Rounding::toward_zero:
            r = std::trunc(v);
            break;
        case Rounding::half_toward_zero:
            r = std::trunc(v + 0.5);
            break;
    }
    if (!(r >= static_cast<double>(INT_MIN) && r <= static_cast<double>(INT_MAX)))
        return refuse<int>(what.in_int_range);
    return {static_cast<int>(r), {}};
}

// The dyadic plug-ins' level: floor(v + 0.5).
inline Ruled<int> rounded_level(std::size_t count, double v)
{
    return integer_argument(count, v, Rounding::half_up, kLevel);
}

// The packet table's depth D within 0 .. J (D = J is accepted).
inline Refusal packet_depth(int D, int J)
{
    if (D > J) return {&message::packet_depth_high, ""};
    if (D < 0) return {&message::depth_low, ""};
    return {};
}

// The two-dimensional packet analysis of an n x n image, n = 2^J, to depth D: D within 0 .. J,
// then its table of n rows and n (D + 1) columns within the int range.
inline Refusal planar_packet_depth(int D, int J)
{
    if (D > J) return {&message::depth_high, ""};
    if (D < 0) return {&message::depth_low, ""};
    if (!fits_int(std::size_t{1} << J, (static_cast<std::size_t>(D) + 1) << J))
        return {&message::planar_table_size, ""};
    return {};
}

// A two-dimensional packet table: n = rows (a power of two) and n (D + 1) columns, 0 <= D <= J.
// Refused in this order: the int range, the rows, the columns not a multiple of n, then D.
struct PlanarPacketTable {
    int n;
    int D;
    int J;  // n = 2^J
};
inline Ruled<PlanarPacketTable> planar_packet_table(std::size_t rows, std::size_t cols)
{
    if (!fits_int(rows, cols)) return refuse<PlanarPacketTable>(message::int_size, rows, cols);
    const int J = dyadic_exponent(rows);
    if (J < 0) return refuse<PlanarPacketTable>(message::dyadic_length, rows, cols);
    if (cols % rows != 0)
        return refuse<PlanarPacketTable>(message::planar_table_columns, rows, cols);
    const int D = static_cast<int>(cols / rows) - 1;
    if (D > J) return refuse<PlanarPacketTable>(message::depth_high, rows, cols);
    if (D < 0) return refuse<PlanarPacketTable>(message::depth_low, rows, cols);
    return {{static_cast<int>(rows), D, J}, {}};
}

// A planar table as a host passed it, rows x cols with `pages` of cols / pages columns each
// (host/plan.h Input::pages): a matrix (pages 1) is the square layout, n rows and n P columns;
// an array of more dimensions is rows x cols / pages x P, P = pages, a rectangle's layout, or a
// square's when its two sides agree (the same memory as the matrix form). `planes` is P, the
// planes the table holds; J = log2 of the shorter side.
struct PlanarTable {
    int rows;
    int cols;  // of one plane
    int planes;
    int J;
};
// A table of more than two dimensions: int range, dyadic sides (the rectangle message), then the
// planes, refused by `planes_refused` (D + 1 or 3D + 1 planes).
inline Ruled<PlanarTable> planar_pages(std::size_t rows, std::size_t cols, std::size_t pages,
                                       const Message& shape)
{
    if (!fits_int(rows, cols)) return refuse<PlanarTable>(message::int_size, rows, cols);
    const std::size_t side = pages == 0 ? 0 : cols / pages;
    const int a = dyadic_exponent(rows), b = dyadic_exponent(side);
    if (a < 0 || b < 0 || pages == 0) return refuse<PlanarTable>(shape, rows, cols);
    return {
        {static_cast<int>(rows), static_cast<int>(side), static_cast<int>(pages), a < b ? a : b},
        {}};
}

// The depth D of a rectangle's packet analysis within 0 .. J (J of the shorter side), then its
// table of rows x cols x (D + 1) within the int range.
inline Refusal rectangle_packet_depth(int D, int J, int rows, int cols)
{
    if (D > J) return {&message::rectangle_depth_high, ""};
    if (D < 0) return {&message::depth_low, ""};
    if (!fits_int(static_cast<std::size_t>(rows),
                  static_cast<std::size_t>(cols) * (static_cast<std::size_t>(D) + 1)))
        return {&message::rectangle_table_size, ""};
    return {};
}

// How best_basis tells the tables apart: a dyadic table of more columns than a 1-D table has
// (J + 1) that planar_packet_table accepts is a two-dimensional one; every other table is read as
// 1-D. (n = 1 and n = 2 x 2, where both readings fit, are read as 1-D.)
inline bool reads_as_planar_table(std::size_t rows, std::size_t cols)
{
    const int J = dyadic_exponent(rows);
    return J >= 0 && cols > static_cast<std::size_t>(J) + 1 && planar_packet_table(rows, cols).ok();
}

// The translation-invariant analyses run D = J - L stages: L within 0 .. J. The messages of the
// one-dimensional table name its analysis routine; the planar table's name the plug-in.
inline Ruled<int> stationary_stages(int L, int J,
                                    const Message& high = message::stationary_depth_high,
                                    const Message& low = message::stationary_depth_low)
{
    if (L < 0) return refuse<int>(high);
    const int D = J - L;  // L >= 0 here, so this cannot overflow
    if (D < 0) return refuse<int>(low);
    return {D, {}};
}

// The planar translation-invariant table: n = rows (a power of two) and 3D + 1 planes of n
// columns, D within 0 .. J; the depth is checked by planar_stationary_depth, after the filter is
// read.
struct PlanarStationaryTable {
    int n;
    int J;  // n = 2^J
    int D;
};
inline Ruled<PlanarStationaryTable> planar_stationary_table(std::size_t rows, std::size_t cols)
{
    if (!fits_int(rows, cols)) return refuse<PlanarStationaryTable>(message::int_size, rows, cols);
    const int J = dyadic_exponent(rows);
    if (J < 0) return refuse<PlanarStationaryTable>(message::dyadic_length, rows, cols);
    if (cols % rows != 0 || cols / rows % 3 != 1)
        return refuse<PlanarStationaryTable>(message::planar_stationary_table, rows, cols);
    return {{static_cast<int>(rows), J, static_cast<int>(cols / rows / 3)}, {}};
}
inline Refusal planar_stationary_depth(const PlanarStationaryTable& t, std::size_t rows,
                                       std::size_t cols)
{
    if (t.D > t.J) return shape_refusal(message::depth_high, rows, cols);
    return {};
}

// The cosine packet depth: level d has 2^d blocks, so d stays below the int's 31 value bits;
// D = -1 gives no columns.
inline Refusal cospacket_depth(int D)
{
    if (D > 30) return {&message::cospacket_depth_high, ""};
    if (D < -1) return {&message::cospacket_depth_low, ""};
    return {};
}

// factor * n doubles, of an input rows x cols of length n, must fit int lengths.
inline Refusal derived_size(std::size_t factor, int n, const Message& m, std::size_t rows,
                            std::size_t cols)
{
    if (!fits_int(factor, static_cast<std::size_t>(n))) return shape_refusal(m, rows, cols);
    return {};
}

// A degree: v truncated toward zero, or -1 (which selects no method) when that is NaN or
// outside the int range. Empty degrees are refused.
inline Ruled<int> triadic_degree(std::size_t count, double v)
{
    if (count == 0) return refuse<int>(message::nonempty_degree);
    const double r = std::trunc(v);
    if (!(r >= static_cast<double>(INT_MIN) && r <= static_cast<double>(INT_MAX))) return {-1, {}};
    return {static_cast<int>(r), {}};
}

// A sequence for a refinement of the given degree, read as by triadic_shape: n = columns, or rows
// for one column. The 3n outputs must fit an int; an array without rows that has n > 0 from its
// columns holds no values and is refused whatever the degree, so it never yields 3n zeros; degree
// 2 needs n >= 3.
inline Ruled<int> refinement_length(std::size_t rows, std::size_t cols, int degree)
{
    if (!fits_int(rows, cols)) return refuse<int>(message::int_size, rows, cols);
    const long long n = static_cast<long long>(triadic_shape(rows, cols).n);
    if (3 * n > INT_MAX) return refuse<int>(message::int_size, rows, cols);
    if (n > 0 && rows == 0) return refuse<int>(message::nonempty_sequence, rows, cols);
    if (degree == 2 && n < 3) return refuse<int>(message::three_values, rows, cols);
    return {static_cast<int>(n), {}};
}

// The arguments of the triadic pyramid plug-ins: (x, L, degree) forward, with n the length of
// x, and (wc, L, degree) inverse, with n half the length of wc (an odd last value is ignored).
// L is refused below 1 (before the data's shape is read), when not finite or out of the int
// range, and above J; it is truncated toward zero. The length must give n = 3^J, the 2n
// coefficients must fit an int, data without rows is refused, and the degree must be 0 or 2.
enum class TriadicLayout {
    signal,       // n values
    coefficients  // the triadic pyramid layout, 2n values
};
struct TriadicPyramid {
    int n;
    int J;  // n = 3^J
    int L;
    int degree;
};
// The level alone, checked before the data: the first element of `count` elements.
inline Ruled<int> triadic_level(std::size_t count, double v)
{
    if (count > 0 && v < 1) return refuse<int>(message::triadic_level_low);
    return integer_argument(count, v, Rounding::toward_zero, kLevel);
}
// The data, given its level L; the degree is read last, by triadic_degree and degree_0_or_2.
inline Ruled<TriadicPyramid> triadic_data(std::size_t rows, std::size_t cols, int L,
                                          TriadicLayout layout)
{
    const bool signal = layout == TriadicLayout::signal;
    if (!fits_int(rows, cols)) return refuse<TriadicPyramid>(message::int_size, rows, cols);
    const long long length = static_cast<long long>(triadic_shape(rows, cols).n);
    const long long n = signal ? length : length / 2;
    const int J = triadic_exponent(static_cast<std::size_t>(n));
    if (J < 0)
        return refuse<TriadicPyramid>(
            signal ? message::triadic_length : message::triadic_coefficients, rows, cols);
    if (signal && 2 * n > INT_MAX)  // the 2n coefficients
        return refuse<TriadicPyramid>(message::int_size, rows, cols);
    if (length > 0 && rows == 0)
        return refuse<TriadicPyramid>(
            signal ? message::nonempty_signal : message::nonempty_coefficients, rows, cols);
    if (L > J) return refuse<TriadicPyramid>(message::triadic_level_high);
    return {{static_cast<int>(n), J, L, -1}, {}};
}
inline Refusal pyramid_degree(int degree)
{
    if (degree != 0 && degree != 2) return {&message::degree_0_or_2, ""};
    return {};
}

}  // namespace rules
}  // namespace host
