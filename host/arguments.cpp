#include "host/arguments.h"

#include <cmath>
#include <cstdlib>
#include <string>

namespace host {

void fail(const char* message)
{
    mexErrMsgTxt(message);
    std::abort();  // unreachable: mexErrMsgTxt ends the call
}

namespace {

[[noreturn]] void fail_with(const char* plugin, const std::string& text)
{
    const std::string message = std::string(plugin) + " requires " + text;
    fail(message.c_str());
}

}  // namespace

void require_real_double(const mxArray* a, const char* plugin)
{
    if (!mxIsDouble(a) || mxIsComplex(a) || mxIsSparse(a)) fail_with(plugin, "real double input");
}

void require_int_size(const mxArray* a, const char* plugin)
{
    if (!fits_int(mxGetM(a), mxGetN(a))) fail_with(plugin, "fewer than 2^31 elements");
}

DyadicSignal dyadic_signal(const mxArray* x, const char* plugin, const char* not_dyadic_message)
{
    require_real_double(x, plugin);
    require_int_size(x, plugin);
    const int rows = static_cast<int>(mxGetM(x));
    const int cols = static_cast<int>(mxGetN(x));
    const SignalShape shape = dyadic_shape(rows, cols);
    const int J = dyadic_exponent(shape.n);
    if (J < 0) fail(not_dyadic_message);
    return {rows, cols, static_cast<int>(shape.n), static_cast<int>(shape.ncols), J};
}

DyadicSignal first_column_signal(const mxArray* x, const char* plugin,
                                 const char* not_dyadic_message)
{
    const DyadicSignal s = dyadic_signal(x, plugin, not_dyadic_message);
    if (s.ncols == 0) fail(not_dyadic_message);
    return s;
}

DyadicTable dyadic_table(const mxArray* table, const char* plugin, const char* not_dyadic_message)
{
    require_real_double(table, plugin);
    require_int_size(table, plugin);
    const int n = static_cast<int>(mxGetM(table));
    const int cols = static_cast<int>(mxGetN(table));
    const int J = dyadic_exponent(n);
    if (J < 0) fail(not_dyadic_message);
    return {n, cols, cols - 1, J};
}

int integer_argument(const mxArray* a, const char* plugin, const char* what, Rounding rounding)
{
    require_real_double(a, plugin);
    if (mxGetM(a) == 0 || mxGetN(a) == 0) fail_with(plugin, std::string("a nonempty ") + what);
    const double v = mxGetPr(a)[0];
    if (!std::isfinite(v)) fail_with(plugin, std::string("a finite ") + what);
    double r = 0.0;
    switch (rounding) {
    case Rounding::half_up: r = std::floor(v + 0.5); break;
    case Rounding::toward_zero: r = std::trunc(v); break;
    case Rounding::half_toward_zero: r = std::trunc(v + 0.5); break;
    }
    if (!(r >= static_cast<double>(INT_MIN) && r <= static_cast<double>(INT_MAX)))
        fail_with(plugin, std::string("a ") + what + " within the int range");
    return static_cast<int>(r);
}

Filter filter(const mxArray* a, const char* plugin)
{
    require_real_double(a, plugin);
    require_int_size(a, plugin);
    return {mxGetPr(a), static_cast<int>(mxGetM(a) * mxGetN(a))};
}

}  // namespace host

// Triadic plug-ins ---------------------------------------------------------------------------

namespace host {

namespace {

// The first element of a real double argument that must not be empty.
double first_element(const mxArray* a, const char* plugin, const char* what)
{
    require_real_double(a, plugin);
    if (mxGetM(a) == 0 || mxGetN(a) == 0) fail_with(plugin, std::string("a nonempty ") + what);
    return mxGetPr(a)[0];
}

// The length a triadic plug-in reads from a vector: columns, or rows for one column.
long long triadic_length(const mxArray* a, const char* plugin)
{
    require_real_double(a, plugin);
    require_int_size(a, plugin);
    return static_cast<long long>(triadic_shape(mxGetM(a), mxGetN(a)).n);
}

// An array of no rows and several columns gives a length but holds none of its values.
bool lacks_values(const mxArray* a, long long length)
{
    return length > 0 && mxGetM(a) == 0;
}

}  // namespace

int triadic_degree(const mxArray* a, const char* plugin)
{
    const double r = std::trunc(first_element(a, plugin, "degree"));
    if (!(r >= static_cast<double>(INT_MIN) && r <= static_cast<double>(INT_MAX))) return -1;
    return static_cast<int>(r);
}

int refinement_length(const mxArray* s, int degree, const char* plugin)
{
    const long long n = triadic_length(s, plugin);
    if (3 * n > INT_MAX) fail_with(plugin, "fewer than 2^31 elements");
    if (lacks_values(s, n)) fail_with(plugin, "a nonempty sequence");
    if (degree == 2 && n < 3) fail_with(plugin, "at least three values for degree 2");
    return static_cast<int>(n);
}

TriadicPyramid triadic_pyramid(const mxArray* data, const mxArray* level, const mxArray* degree,
                               const char* plugin, TriadicLayout layout,
                               const char* not_triadic_message)
{
    if (first_element(level, plugin, "level") < 1)
        fail((std::string("In ") + plugin + ": L must be >= 1").c_str());
    const int L = integer_argument(level, plugin, "level", Rounding::toward_zero);

    const long long length = triadic_length(data, plugin);
    const long long n = layout == TriadicLayout::signal ? length : length / 2;
    const int J = triadic_exponent(static_cast<std::size_t>(n));
    if (J < 0) fail(not_triadic_message);
    if (layout == TriadicLayout::signal && 2 * n > INT_MAX)
        fail_with(plugin, "fewer than 2^31 elements");  // the 2n coefficients
    if (lacks_values(data, length))
        fail_with(plugin, layout == TriadicLayout::signal ? "a nonempty signal"
                                                          : "a nonempty coefficient row");
    if (L > J) fail((std::string("In ") + plugin + ": L must be <= log3(n)").c_str());

    const int d = triadic_degree(degree, plugin);
    if (d != 0 && d != 2) fail_with(plugin, "a degree of 0 or 2");
    return {static_cast<int>(n), J, L, d};
}

}  // namespace host

// Square images ------------------------------------------------------------------------------

namespace host {

SquareImage square_image(const mxArray* x, const char* plugin, const char* not_square_message,
                         const char* not_dyadic_message)
{
    require_real_double(x, plugin);
    require_int_size(x, plugin);
    const int rows = static_cast<int>(mxGetM(x));
    if (rows != static_cast<int>(mxGetN(x))) fail(not_square_message);
    const int J = dyadic_exponent(rows);
    if (J < 0) fail(not_dyadic_message);
    return {rows, J};
}

}  // namespace host
