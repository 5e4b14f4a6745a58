// Argument readers shared by every gateway. Each check that fails ends the call through
// mexErrMsgTxt with the plug-in's own message; messages this toolbox adds name the plug-in.
#pragma once

#include "host/mex_interface.h"
#include "host/shape.h"

namespace host {

// Ends the call with the message; never returns.
[[noreturn]] void fail(const char* message);

// "<plugin> requires real double input" unless a is a full, real double array.
void require_real_double(const mxArray* a, const char* plugin);

// "<plugin> requires fewer than 2^31 elements" unless rows, columns and their product fit an int.
void require_int_size(const mxArray* a, const char* plugin);

// A real double signal matrix of dyadic length, read as by dyadic_shape.
struct DyadicSignal {
    int rows;
    int cols;
    int n;
    int ncols;
    int J;  // n = 2^J
};
DyadicSignal dyadic_signal(const mxArray* x, const char* plugin, const char* not_dyadic_message);

// As dyadic_signal, for the plug-ins that transform only the first column (a row counts as one):
// an array with rows but no columns has no first column and is refused with not_dyadic_message.
DyadicSignal first_column_signal(const mxArray* x, const char* plugin,
                                 const char* not_dyadic_message);

// A real double table of n = rows (a power of two) and D = columns - 1 (-1 for no columns), as
// the table synthesis plug-ins read their input: no row-vector special case.
struct DyadicTable {
    int n;
    int cols;
    int D;
    int J;  // n = 2^J
};
DyadicTable dyadic_table(const mxArray* table, const char* plugin, const char* not_dyadic_message);

// How a level or depth argument v becomes an int.
enum class Rounding {
    half_up,          // floor(v + 0.5)
    toward_zero,      // v truncated
    half_toward_zero  // v + 0.5 truncated
};

// The first element of a real double argument, turned into an int. Empty arguments
// ("<plugin> requires a nonempty <what>"), NaN or infinite values ("<plugin> requires a finite
// <what>") and results outside the int range ("<plugin> requires a <what> within the int range")
// are rejected.
int integer_argument(const mxArray* a, const char* plugin, const char* what, Rounding rounding);

// The dyadic plug-ins' level: floor(v + 0.5).
inline int rounded_level(const mxArray* a, const char* plugin)
{
    return integer_argument(a, plugin, "level", Rounding::half_up);
}

// A filter: all elements of a real double array in storage order (m may be 0).
struct Filter {
    const double* taps;
    int m;
};
Filter filter(const mxArray* a, const char* plugin);

}  // namespace host

// Triadic plug-ins ---------------------------------------------------------------------------

namespace host {

// A degree argument: its first element truncated toward zero, or -1 (which selects no method)
// when that is NaN or outside the int range. Empty arguments are rejected as by integer_argument.
int triadic_degree(const mxArray* a, const char* plugin);

// A sequence for a refinement of the given degree, read as by triadic_shape: n = columns, or rows
// for one column. The 3n outputs must fit an int ("<plugin> requires fewer than 2^31 elements");
// an array without rows that has n > 0 from its columns holds no values and is rejected whatever
// the degree ("<plugin> requires a nonempty sequence"), so it never yields 3n zeros; degree 2
// needs n >= 3 ("<plugin> requires at least three values for degree 2").
int refinement_length(const mxArray* s, int degree, const char* plugin);

// The arguments of the triadic pyramid plug-ins: (x, L, degree) forward, with n the length of
// x, and (wc, L, degree) inverse, with n half the length of wc (an odd last value is ignored).
// L is rejected below 1 ("In <plugin>: L must be >= 1", tested before the data's shape), when not
// finite or out of the int range, and above J ("In <plugin>: L must be <= log3(n)"); it is then
// truncated toward zero. The length must give n = 3^J (else not_triadic_message), the 2n
// coefficients must fit an int, and data without rows is rejected ("<plugin> requires a nonempty
// signal" or "... coefficient row"); the degree must be 0 or 2 ("<plugin> requires a degree of 0
// or 2").
enum class TriadicLayout {
    signal,      // n values
    coefficients  // the triadic pyramid layout, 2n values
};
struct TriadicPyramid {
    int n;
    int J;  // n = 3^J
    int L;
    int degree;
};
TriadicPyramid triadic_pyramid(const mxArray* data, const mxArray* level, const mxArray* degree,
                               const char* plugin, TriadicLayout layout,
                               const char* not_triadic_message);

}  // namespace host

// Square images ------------------------------------------------------------------------------

namespace host {

// A real double square image of side n = 2^J: not_square_message unless rows = columns, then
// not_dyadic_message unless n is a power of two (0 x 0 is square but not dyadic).
struct SquareImage {
    int n;
    int J;  // n = 2^J
};
SquareImage square_image(const mxArray* x, const char* plugin, const char* not_square_message,
                         const char* not_dyadic_message);

}  // namespace host
