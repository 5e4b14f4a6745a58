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
