#include "extension/extend.h"

#include <algorithm>

namespace extension {

namespace {

struct Named {
    std::string_view name;
    Mode mode;
};
constexpr Named kModes[] = {{"zero", Mode::zero},
                            {"constant", Mode::constant},
                            {"symmetric", Mode::symmetric},
                            {"reflect", Mode::reflect},
                            {"periodic", Mode::periodic},
                            {"smooth", Mode::smooth},
                            {"antisymmetric", Mode::antisymmetric},
                            {"antireflect", Mode::antireflect}};

// The sample at i (any integer) of the extension of x[0] .. x[n-1] (at(j) is x[j]) under every
// mode but antireflect, whose far samples depend on the nearer made ones (extend makes them).
template <class At>
double made(At at, std::ptrdiff_t n, std::ptrdiff_t i, Mode mode)
{
    const auto fold = [](std::ptrdiff_t i, std::ptrdiff_t period) {
        const std::ptrdiff_t j = i % period;
        return j < 0 ? j + period : j;
    };
    const bool first = i < 0;
    const double k = static_cast<double>(first ? -i : i - (n - 1));  // the distance from the end
    switch (mode) {
        case Mode::zero:
            return 0.0;
        case Mode::constant:
            return first ? at(0) : at(n - 1);
        case Mode::periodic:
            return at(fold(i, n));
        case Mode::symmetric: {
            const std::ptrdiff_t j = fold(i, 2 * n);
            return j < n ? at(j) : at(2 * n - 1 - j);
        }
        case Mode::antisymmetric: {
            const std::ptrdiff_t j = fold(i, 2 * n);
            return j < n ? at(j) : -at(2 * n - 1 - j);
        }
        case Mode::reflect: {
            if (n == 1) return at(0);
            const std::ptrdiff_t j = fold(i, 2 * n - 2);
            return j < n ? at(j) : at(2 * n - 2 - j);
        }
        case Mode::smooth:
            if (n == 1) return at(0);
            return first ? at(0) - k * (at(1) - at(0)) : at(n - 1) + k * (at(n - 1) - at(n - 2));
        case Mode::antireflect:
            break;
    }
    return 0.0;
}

int ceil_log2(std::size_t n)
{
    int J = 0;
    while ((std::size_t{1} << J) < n) ++J;
    return J;
}

// The next multiple of 2^(J - L) from n, 1 when L >= J.
std::size_t next_multiple(std::size_t n, int J, int L)
{
    const std::size_t q = L >= J ? 1 : std::size_t{1} << (J - L);
    return (n + q - 1) / q * q;
}

}  // namespace

bool mode_named(std::string_view name, Mode& mode)
{
    for (const Named& m : kModes)
        if (m.name == name) {
            mode = m.mode;
            return true;
        }
    return false;
}

std::size_t extended_length(std::size_t n, int L)
{
    const int J = ceil_log2(n);
    return L < 0 ? std::size_t{1} << J : next_multiple(n, J, L);
}

void extended_size(std::size_t rows, std::size_t cols, int L, std::size_t& R, std::size_t& C)
{
    if (L < 0) {
        R = extended_length(rows, -1);
        C = extended_length(cols, -1);
        return;
    }
    const int J = ceil_log2(std::min(rows, cols));
    R = next_multiple(rows, J, L);
    C = next_multiple(cols, J, L);
}

void extend(const double* x, std::size_t n, std::size_t stride, std::size_t left, std::size_t right,
            Mode mode, double* y, std::size_t ystride)
{
    const auto at = [=](std::ptrdiff_t i) { return x[i * static_cast<std::ptrdiff_t>(stride)]; };
    const auto s = static_cast<std::ptrdiff_t>(ystride);
    double* body = y + left * ystride;
    if (body != x)
        for (std::size_t i = 0; i < n; ++i) body[i * ystride] = x[i * stride];
    const auto count = static_cast<std::ptrdiff_t>(n);
    if (mode != Mode::antireflect) {
        for (std::ptrdiff_t i = -static_cast<std::ptrdiff_t>(left); i < 0; ++i)
            body[i * s] = made(at, count, i, mode);
        for (std::ptrdiff_t i = count; i < count + static_cast<std::ptrdiff_t>(right); ++i)
            body[i * s] = made(at, count, i, mode);
        return;
    }
    // Antireflect as numpy.pad's odd reflection: in rounds, each turning the samples made so
    // far about the current ends, at most one fewer than it holds on each side, the first end
    // first.
    std::ptrdiff_t lo = 0, hi = count;  // the samples made so far, x included, relative to body
    auto left_due = static_cast<std::ptrdiff_t>(left),
         right_due = static_cast<std::ptrdiff_t>(right);
    while (left_due > 0 || right_due > 0) {
        const std::ptrdiff_t held = hi - lo;
        const std::ptrdiff_t a = std::min(left_due, held - 1);
        for (std::ptrdiff_t k = 1; k <= a; ++k)
            body[(lo - k) * s] = 2.0 * body[lo * s] - body[(lo + k) * s];
        lo -= a;
        left_due -= a;
        const std::ptrdiff_t b = std::min(right_due, held - 1);
        for (std::ptrdiff_t k = 1; k <= b; ++k)
            body[(hi - 1 + k) * s] = 2.0 * body[(hi - 1) * s] - body[(hi - 1 - k) * s];
        hi += b;
        right_due -= b;
        if (held == 1) {  // one sample: antireflection repeats it
            for (; left_due > 0; --left_due) body[--lo * s] = body[0];
            for (; right_due > 0; --right_due) body[hi++ * s] = body[0];
        }
    }
}

void extend_columns(const double* x, std::size_t rows, std::size_t cols, std::size_t N, Mode mode,
                    double* y)
{
    const std::size_t left = leading(rows, N);
    for (std::size_t c = 0; c < cols; ++c)
        extend(x + c * rows, rows, 1, left, N - rows - left, mode, y + c * N, 1);
}

void extend_image(const double* x, std::size_t rows, std::size_t cols, std::size_t R, std::size_t C,
                  Mode mode, double* y)
{
    // The columns first, into the columns of y that the row extension leaves in place; then
    // every row of y in place, from those columns.
    const std::size_t left = leading(cols, C);
    extend_columns(x, rows, cols, R, mode, y + left * R);
    for (std::size_t r = 0; r < R; ++r)
        extend(y + left * R + r, cols, R, left, C - cols - left, mode, y + r, R);
}

void crop_columns(const double* y, std::size_t N, std::size_t cols, std::size_t n, double* x)
{
    const std::size_t top = leading(n, N);
    for (std::size_t c = 0; c < cols; ++c) std::copy_n(y + c * N + top, n, x + c * n);
}

void crop_image(const double* y, std::size_t R, std::size_t C, std::size_t rows, std::size_t cols,
                double* x)
{
    const std::size_t left = leading(cols, C);
    for (std::size_t c = 0; c < cols; ++c)
        crop_columns(y + (left + c) * R, R, 1, rows, x + c * rows);
}

}  // namespace extension
