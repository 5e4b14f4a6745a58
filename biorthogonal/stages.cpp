#include <algorithm>

#include "biorthogonal/symmetric.h"

namespace biorthogonal {
namespace {

// Outputs computed side by side in the wrap-free loops, each with its own accumulator, so that
// the additions of neighbouring outputs overlap.
constexpr int kBlock = 8;

// Floor division and non-negative remainder for any sign of a and n > 0.
int floor_div(int a, int n) { return a >= 0 ? a / n : -((-a + n - 1) / n); }
int mod(int a, int n) { return a - n * floor_div(a, n); }

// sum_k f[first + stride k] x[start + dir k], k = 0 .. count-1, every index inside 0 .. n-1.
template <int stride, int dir>
double direct(const double* x, const double* f, int first, int count, int start)
{
    double s = 0.0;
    for (int k = 0; k < count; ++k) s += f[first + stride * k] * x[start + dir * k];
    return s;
}

// direct() for kBlock outputs whose starts lie `spacing` samples apart: out[b * gap] for
// b = 0 .. kBlock-1 is the sum starting at start + spacing * b.
template <int stride, int dir, int spacing>
void direct_block(const double* x, const double* f, int first, int count, int start, double* out,
                  int gap)
{
    double acc[kBlock] = {};
    for (int k = 0; k < count; ++k) {
        const double tap = f[first + stride * k];
        const double* xk = x + start + dir * k;
        for (int b = 0; b < kBlock; ++b) acc[b] += tap * xk[spacing * b];
    }
    for (int b = 0; b < kBlock; ++b) out[b * gap] = acc[b];
}

// The same sum with the sample index taken mod n: it starts at start mod n and wraps by one
// period whenever it steps past either end, so any number of wraps costs one test per tap.
template <int stride, int dir>
double wrapped(const double* x, int n, const double* f, int first, int count, int start)
{
    double s = 0.0;
    int t = mod(start, n);
    for (int k = 0; k < count; ++k) {
        s += f[first + stride * k] * x[t];
        if (dir > 0) {
            if (++t == n) t = 0;
        } else {
            if (--t < 0) t = n - 1;
        }
    }
    return s;
}

// Outputs i = 0 .. count-1 of a decimating stage whose output i starts at sample 2i + offset
// and moves by dir per tap; those whose taps all stay inside the period use direct indices.
template <int dir>
void decimate(const double* x, int n, const double* f, int m, int offset, double* y)
{
    const int half = n / 2;
    // Taps of output i reach samples 2i + offset + dir * (0 .. m-1).
    const int low = dir > 0 ? offset : offset - (m - 1);
    const int high = dir > 0 ? offset + m - 1 : offset;
    const int first = std::clamp(floor_div(-low + 1, 2), 0, half);
    const int last = std::clamp(floor_div(n - 1 - high, 2), first - 1, half - 1);
    int i = 0;
    for (; i < first; ++i) y[i] = wrapped<1, dir>(x, n, f, 0, m, 2 * i + offset);
    for (; i + kBlock <= last + 1; i += kBlock)
        direct_block<1, dir, 2>(x, f, 0, m, 2 * i + offset, y + i, 1);
    for (; i <= last; ++i) y[i] = direct<1, dir>(x, f, 0, m, 2 * i + offset);
    for (i = last + 1; i < half; ++i) y[i] = wrapped<1, dir>(x, n, f, 0, m, 2 * i + offset);
}

// One parity of an interpolating stage: y[2i + parity] = sum_k f[first + 2k] x[(i + offset +
// dir k) mod n] over the taps first, first + 2, ... below m, for i = 0 .. n-1.
template <int dir>
void interpolate(const double* x, int n, const double* f, int m, int first, int offset,
                 int parity, double* y)
{
    const int count = m > first ? (m - first + 1) / 2 : 0;
    const int low = dir > 0 ? offset : offset - std::max(count - 1, 0);
    const int high = dir > 0 ? offset + std::max(count - 1, 0) : offset;
    const int begin = std::clamp(-low, 0, n);
    const int end = std::clamp(n - high, begin, n);  // outputs begin .. end-1 need no wrap
    int i = 0;
    for (; i < begin; ++i)
        y[2 * i + parity] = wrapped<2, dir>(x, n, f, first, count, i + offset);
    for (; i + kBlock <= end; i += kBlock)
        direct_block<2, dir, 1>(x, f, first, count, i + offset, y + 2 * i + parity, 2);
    for (; i < end; ++i) y[2 * i + parity] = direct<2, dir>(x, f, first, count, i + offset);
    for (i = end; i < n; ++i)
        y[2 * i + parity] = wrapped<2, dir>(x, n, f, first, count, i + offset);
}

}  // namespace

void mirrorsymmfilt(const double* src, double* dst, int m)
{
    int sign = floor_div(m - 1, 2) % 2 == 0 ? 1 : -1;
    for (int i = 0; i < m; ++i) {
        dst[i] = static_cast<double>(sign) * src[i];
        sign = -sign;
    }
}

void downlopbs(const double* x, int n, const double* h, int m, double* y)
{
    if (n < 2) return;
    decimate<+1>(x, n, h, m, -(m / 2), y);
}

void downhipbs(const double* x, int n, const double* g, int m, double* y)
{
    if (n < 2) return;
    decimate<-1>(x, n, g, m, m - m / 2, y);  // (m + 1) / 2, which wraps at m = INT_MAX
}

void uplopbs(const double* x, int n, const double* h, int m, double* y)
{
    if (n <= 0) return;
    const int c = m - m / 2 - 1;  // (m + 1) / 2 - 1
    const int P = mod(c, 2);
    const int B = (c - P) / 2;
    // Even outputs take the taps of c's parity, odd outputs the others; the index falls per tap.
    interpolate<-1>(x, n, h, m, P, B, 0, y);
    interpolate<-1>(x, n, h, m, 1 - P, B + P, 1, y);
}

void uphipbs(const double* x, int n, const double* g, int m, double* y)
{
    if (n <= 0) return;
    const int M = m / 2;
    const int Q = M % 2;
    // Odd outputs take the taps of M's parity, even outputs the others; the index rises per tap.
    interpolate<+1>(x, n, g, m, Q, -(M - Q) / 2, 1, y);
    interpolate<+1>(x, n, g, m, 1 - Q, -(M + Q) / 2, 0, y);
}

}  // namespace biorthogonal
