#include <algorithm>

#include "biorthogonal/symmetric.h"

namespace biorthogonal {
namespace {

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
    for (int i = 0; i < first; ++i) y[i] = wrapped<1, dir>(x, n, f, 0, m, 2 * i + offset);
    for (int i = first; i <= last; ++i) y[i] = direct<1, dir>(x, f, 0, m, 2 * i + offset);
    for (int i = last + 1; i < half; ++i) y[i] = wrapped<1, dir>(x, n, f, 0, m, 2 * i + offset);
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
    for (int i = 0; i < begin; ++i)
        y[2 * i + parity] = wrapped<2, dir>(x, n, f, first, count, i + offset);
    for (int i = begin; i < end; ++i)
        y[2 * i + parity] = direct<2, dir>(x, f, first, count, i + offset);
    for (int i = end; i < n; ++i)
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
    decimate<-1>(x, n, g, m, (m + 1) / 2, y);
}

void uplopbs(const double* x, int n, const double* h, int m, double* y)
{
    if (n <= 0) return;
    const int c = (m + 1) / 2 - 1;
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
