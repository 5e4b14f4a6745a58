// Where each block of the coefficient layouts lies, for C++ callers of the transforms: the same
// blocks as the Octave functions of the same names (wavelet_block, planar_block, packet_block,
// stationary_block, planar_packet_block, triadic_block), positions counted from 0. Results of the
// checked layer are column-major, so a table's block is rows of one column and an image's block
// is element (r, c) at r + c * rows. A layout, level or block out of range throws
// host::plan::Rejected with that function's message and identifier. Header only.
#pragma once

#include <string>

#include "host/plan.h"
#include "host/shape.h"

namespace coefficients {

// Positions first .. first + count - 1.
struct Span {
    int first;
    int count;
    bool operator==(const Span&) const = default;
};
struct Rectangle {
    Span rows;
    Span cols;
    bool operator==(const Rectangle&) const = default;
};
// A block of a table: rows of one column.
struct TableBlock {
    int column;
    Span rows;
    bool operator==(const TableBlock&) const = default;
};

namespace detail {

[[noreturn]] inline void refuse(const char* function, host::Reason reason, const std::string& text)
{
    throw host::plan::Rejected(
        std::string(function) + ": " + text,
        std::string("multiscale:") + function + ":" + host::reason_name(reason), reason);
}
// J with n = base^J, or -1 (for n < 1 too, which host::exponent_of's unsigned n cannot take).
inline int exponent(int n, int base)
{
    return n < 1 ? -1
                 : host::exponent_of(static_cast<std::size_t>(n), static_cast<std::size_t>(base));
}
inline int checked(const char* function, const char* what, int value, int lowest, int highest,
                   host::Reason reason = host::Reason::level)
{
    if (value < lowest || value > highest)
        refuse(function, reason,
               std::string("requires a ") + what + " from " + std::to_string(lowest) + " to " +
                   std::to_string(highest));
    return value;
}

}  // namespace detail

// The details of level j (0 <= j < J) of the layout of ortho_decompose and symmetric_decompose
// of n = 2^J samples: positions 2^j .. 2^(j+1) - 1.
inline Span wavelet_block(int n, int j)
{
    const int J = detail::exponent(n, 2);
    if (J < 0)
        detail::refuse("wavelet_block", host::Reason::length,
                       "requires a coefficient length n = 2^J");
    j = detail::checked("wavelet_block", "level", j, 0, J - 1);
    return {1 << j, 1 << j};
}
// The coarse block of level L (0 <= L <= J): positions 0 .. 2^L - 1.
inline Span wavelet_coarse(int n, int L)
{
    const int J = detail::exponent(n, 2);
    if (J < 0)
        detail::refuse("wavelet_block", host::Reason::length,
                       "requires a coefficient length n = 2^J");
    return {0, 1 << detail::checked("wavelet_block", "level", L, 0, J)};
}

enum class Part { coarse, columns, rows, both };

// A block of level j of the layout of planar_decompose of a 2^a x 2^b image (J = min(a, b)):
// with r = 2^(a-J+j) and c = 2^(b-J+j), coarse is rows 0 .. r-1 and columns 0 .. c-1
// (0 <= j <= J); columns (high-pass down the columns) rows r .. 2r-1, rows (high-pass along the
// rows) columns c .. 2c-1, both the two (0 <= j < J).
inline Rectangle planar_block(int rows, int cols, int j, Part part)
{
    const int a = detail::exponent(rows, 2), b = detail::exponent(cols, 2);
    if (a < 0 || b < 0)
        detail::refuse("planar_block", host::Reason::length,
                       "requires a 2^a x 2^b array (square n x n, n = 2^J, or rectangular)");
    const int J = a < b ? a : b;
    j = detail::checked("planar_block", "level", j, 0, part == Part::coarse ? J : J - 1);
    const int r = 1 << (a - J + j), c = 1 << (b - J + j);
    const bool high_rows = part == Part::columns || part == Part::both;
    const bool high_cols = part == Part::rows || part == Part::both;
    return {{high_rows ? r : 0, r}, {high_cols ? c : 0, c}};
}

// Block b of level d of an n x (D+1) table of packet_decompose or cospacket_decompose: rows
// b n/2^d .. (b+1) n/2^d - 1 of column d; its children are blocks 2b and 2b+1 of column d+1.
inline TableBlock packet_block(int n, int D, int d, int b)
{
    const int J = detail::exponent(n, 2);
    if (J < 0 || D < 0)
        detail::refuse("packet_block", host::Reason::length,
                       "requires a table of n = 2^J rows and D+1 columns");
    d = detail::checked("packet_block", "level", d, 0, D < J ? D : J);
    b = detail::checked("packet_block", "block", b, 0, (1 << d) - 1, host::Reason::block);
    const int width = n >> d;
    return {d, {b * width, width}};
}

// Block b of stage l of the n x (D+1) table of stationary_decompose: stage l (1 <= l <= D) is
// column l in 2^l blocks, l = 0 the coarse column 0 in 2^D blocks; shift is b with its k binary
// digits reversed (k = l, or D for the coarse column): the block holds what ortho_decompose
// gives at that stage for the signal circularly shifted right by shift samples.
struct StationaryBlock {
    TableBlock block;
    int shift;
    bool operator==(const StationaryBlock&) const = default;
};
inline StationaryBlock stationary_block(int n, int D, int l, int b)
{
    const int J = detail::exponent(n, 2);
    if (J < 0 || D < 0 || D > J)
        detail::refuse("stationary_block", host::Reason::length,
                       "requires a table of n = 2^J rows and D+1 columns, 0 <= D <= J");
    l = detail::checked("stationary_block", "level", l, 0, D);
    const int k = l > 0 ? l : D;
    b = detail::checked("stationary_block", "block", b, 0, (1 << k) - 1, host::Reason::block);
    int shift = 0;
    for (int digit = 0; digit < k; ++digit) shift = 2 * shift + ((b >> digit) & 1);
    const int width = n >> k;
    return {{l, {b * width, width}}, shift};
}

// Subband (i, j) of level d of the n x n(D+1) table of planar_packet_decompose: with
// s = n/2^d, rows i s .. (i+1) s - 1 and columns d n + j s .. d n + (j+1) s - 1.
inline Rectangle planar_packet_block(int n, int D, int d, int i, int j)
{
    const int J = detail::exponent(n, 2);
    if (J < 0 || D < 0)
        detail::refuse("planar_packet_block", host::Reason::length,
                       "requires a table of n = 2^J rows and n*(D+1) columns");
    d = detail::checked("planar_packet_block", "level", d, 0, D < J ? D : J);
    i = detail::checked("planar_packet_block", "block row", i, 0, (1 << d) - 1,
                        host::Reason::block);
    j = detail::checked("planar_packet_block", "block column", j, 0, (1 << d) - 1,
                        host::Reason::block);
    const int s = n >> d;
    return {{i * s, s}, {d * n + j * s, s}};
}

namespace detail {
// Level j (from lowest to J) of the triadic layout of 2n coefficients, n = 3^J: 3^j and the
// exponent's check.
inline int triadic_power(int n, int j, int lowest)
{
    const int J = exponent(n, 3);
    if (J < 0) refuse("triadic_block", host::Reason::length, "requires 2n coefficients, n = 3^J");
    j = checked("triadic_block", "level", j, lowest, J);
    int power = 1;
    for (int k = 0; k < j; ++k) power *= 3;
    return power;
}
}  // namespace detail

// The details of level j (1 <= j <= J) of the 2n coefficients of pyramid_decompose and
// average_pyramid_decompose for n = 3^J samples: positions 3^j .. 2 3^j - 1.
inline Span triadic_block(int n, int j)
{
    const int power = detail::triadic_power(n, j, 1);
    return {power, power};
}
// The coarse part of level L (0 <= L <= J): positions 0 .. 3^L - 1.
inline Span triadic_coarse(int n, int L) { return {0, detail::triadic_power(n, L, 0)}; }

}  // namespace coefficients
