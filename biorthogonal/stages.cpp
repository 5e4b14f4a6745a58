#include <algorithm>

#include "biorthogonal/symmetric.h"
#include "kernels/levels.h"
#include "kernels/vec4.h"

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
void interpolate(const double* x, int n, const double* f, int m, int first, int offset, int parity,
                 double* y)
{
    const int count = m > first ? (m - first + 1) / 2 : 0;
    const int low = dir > 0 ? offset : offset - std::max(count - 1, 0);
    const int high = dir > 0 ? offset + std::max(count - 1, 0) : offset;
    const int begin = std::clamp(-low, 0, n);
    const int end = std::clamp(n - high, begin, n);  // outputs begin .. end-1 need no wrap
    int i = 0;
    for (; i < begin; ++i) y[2 * i + parity] = wrapped<2, dir>(x, n, f, first, count, i + offset);
    for (; i + kBlock <= end; i += kBlock)
        direct_block<2, dir, 1>(x, f, first, count, i + offset, y + 2 * i + parity, 2);
    for (; i < end; ++i) y[2 * i + parity] = direct<2, dir>(x, f, first, count, i + offset);
    for (i = end; i < n; ++i)
        y[2 * i + parity] = wrapped<2, dir>(x, n, f, first, count, i + offset);
}

// wrapped() over a signal read through at(t), t = 0 .. n-1.
template <int stride, int dir, class Sample>
double wrapped_at(const Sample& at, int n, const double* f, int first, int count, int start)
{
    double s = 0.0;
    int t = mod(start, n);
    for (int k = 0; k < count; ++k) {
        s += f[first + stride * k] * at(t);
        if (dir > 0) {
            if (++t == n) t = 0;
        } else {
            if (--t < 0) t = n - 1;
        }
    }
    return s;
}

using kernels::load4;
using kernels::splat4;
using kernels::store4;
using kernels::vec4;

// Outputs of the vector loops per step: four vectors of four, each with its own accumulator.
constexpr int kStep = 16;

}  // namespace

// The code of this object's level (kernels/levels.h).
namespace MULTISCALE_LEVEL {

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

void split_parity(const double* x, int n, double* d)
{
    const int half = n / 2;
    double* odd = d + half;
    int j = 0;
    for (; j + 4 <= half; j += 4) {
        const vec4 a = load4(x + 2 * j), b = load4(x + 2 * j + 4);
        store4(d + j, __builtin_shufflevector(a, b, 0, 2, 4, 6));
        store4(odd + j, __builtin_shufflevector(a, b, 1, 3, 5, 7));
    }
    for (; j < half; ++j) {
        d[j] = x[2 * j];
        odd[j] = x[2 * j + 1];
    }
}

void analysis_level(const double* d, int n, const double* h, int m_h, const double* g, int m_d,
                    double* lo, double* hi)
{
    if (n < 2) return;
    const int half = n / 2;
    const double* even = d;
    const double* odd = d + half;
    const auto at = [&](int t) { return t % 2 == 0 ? even[t / 2] : odd[t / 2]; };
    // Tap t of the low-pass output i reads x[2i + s], s = t - floor(m_h/2), and tap t of the
    // high-pass one x[2i + s], s = ceil(m_d/2) - t: sample i + floor(s/2) of the parity of s.
    const int lo_first = -(m_h / 2), hi_first = m_d - m_d / 2;
    const int lo_last = lo_first + m_h - 1, hi_last = hi_first - (m_d - 1);
    int reach_low = 0, reach_high = 0;  // floor(s/2) over the taps, outputs move by one sample
    if (m_h > 0) {
        reach_low = std::min(reach_low, floor_div(lo_first, 2));
        reach_high = std::max(reach_high, floor_div(lo_last, 2));
    }
    if (m_d > 0) {
        reach_low = std::min(reach_low, floor_div(hi_last, 2));
        reach_high = std::max(reach_high, floor_div(hi_first, 2));
    }
    // Outputs begin .. end-1 read no sample past either end; the others wrap.
    const int begin = std::clamp(-reach_low, 0, half);
    const int end = std::clamp(half - reach_high, begin, half);
    const auto scalar = [&](int i) {
        lo[i] = wrapped_at<1, +1>(at, n, h, 0, m_h, 2 * i + lo_first);
        hi[i] = wrapped_at<1, -1>(at, n, g, 0, m_d, 2 * i + hi_first);
    };
    int i = 0;
    for (; i < begin; ++i) scalar(i);
    for (; i + kStep <= end; i += kStep) {
        vec4 low[4] = {}, high[4] = {};
        for (int t = 0; t < m_h; ++t) {
            const int s = lo_first + t;
            const vec4 tap = splat4(h[t]);
            const double* x = (s % 2 == 0 ? even : odd) + i + floor_div(s, 2);
            for (int v = 0; v < 4; ++v) low[v] += tap * load4(x + 4 * v);
        }
        for (int t = 0; t < m_d; ++t) {
            const int s = hi_first - t;
            const vec4 tap = splat4(g[t]);
            const double* x = (s % 2 == 0 ? even : odd) + i + floor_div(s, 2);
            for (int v = 0; v < 4; ++v) high[v] += tap * load4(x + 4 * v);
        }
        for (int v = 0; v < 4; ++v) {
            store4(lo + i + 4 * v, low[v]);
            store4(hi + i + 4 * v, high[v]);
        }
    }
    for (; i < half; ++i) scalar(i);
}

void synthesis_level(const double* a, const double* d, int n, const double* f, int m_d,
                     const double* v, int m_h, double* out)
{
    if (n <= 0) return;
    // The two parities of uplopbs (taps of f) and of uphipbs (taps of v), as they split them:
    // output 2i + parity takes count taps first, first + 2, ... at samples offset + i + dir k.
    const int c = m_d - m_d / 2 - 1;
    const int P = mod(c, 2), B = (c - P) / 2;
    const int M = m_h / 2, Q = M % 2;
    struct Part {
        int first, count, offset;
    };
    const auto part = [](int m, int first, int offset) {
        return Part{first, m > first ? (m - first + 1) / 2 : 0, offset};
    };
    const Part lo_even = part(m_d, P, B), lo_odd = part(m_d, 1 - P, B + P);
    const Part hi_even = part(m_h, 1 - Q, -(M + Q) / 2), hi_odd = part(m_h, Q, -(M - Q) / 2);
    int reach_low = 0, reach_high = 0;
    for (const Part& p : {lo_even, lo_odd})
        if (p.count > 0) {
            reach_low = std::min(reach_low, p.offset - (p.count - 1));
            reach_high = std::max(reach_high, p.offset);
        }
    for (const Part& p : {hi_even, hi_odd})
        if (p.count > 0) {
            reach_low = std::min(reach_low, p.offset);
            reach_high = std::max(reach_high, p.offset + p.count - 1);
        }
    const int begin = std::clamp(-reach_low, 0, n);
    const int end = std::clamp(n - reach_high, begin, n);  // inputs i + reach stay inside
    const auto at_a = [a](int t) { return a[t]; };
    const auto at_d = [d](int t) { return d[t]; };
    // Each output is the uplopbs sum plus the uphipbs sum, as the two stages and an add give it.
    const auto scalar = [&](int i) {
        out[2 * i] =
            wrapped_at<2, -1>(at_a, n, f, lo_even.first, lo_even.count, i + lo_even.offset) +
            wrapped_at<2, +1>(at_d, n, v, hi_even.first, hi_even.count, i + hi_even.offset);
        out[2 * i + 1] =
            wrapped_at<2, -1>(at_a, n, f, lo_odd.first, lo_odd.count, i + lo_odd.offset) +
            wrapped_at<2, +1>(at_d, n, v, hi_odd.first, hi_odd.count, i + hi_odd.offset);
    };
    int i = 0;
    for (; i < begin; ++i) scalar(i);
    for (; i + kStep / 2 <= end; i += kStep / 2) {
        // Eight inputs give sixteen outputs: two vectors of each of the four sums.
        vec4 le[2] = {}, lo[2] = {}, he[2] = {}, ho[2] = {};
        for (int k = 0; k < lo_even.count; ++k) {
            const vec4 tap = splat4(f[lo_even.first + 2 * k]);
            const double* x = a + i + lo_even.offset - k;
            le[0] += tap * load4(x);
            le[1] += tap * load4(x + 4);
        }
        for (int k = 0; k < lo_odd.count; ++k) {
            const vec4 tap = splat4(f[lo_odd.first + 2 * k]);
            const double* x = a + i + lo_odd.offset - k;
            lo[0] += tap * load4(x);
            lo[1] += tap * load4(x + 4);
        }
        for (int k = 0; k < hi_even.count; ++k) {
            const vec4 tap = splat4(v[hi_even.first + 2 * k]);
            const double* x = d + i + hi_even.offset + k;
            he[0] += tap * load4(x);
            he[1] += tap * load4(x + 4);
        }
        for (int k = 0; k < hi_odd.count; ++k) {
            const vec4 tap = splat4(v[hi_odd.first + 2 * k]);
            const double* x = d + i + hi_odd.offset + k;
            ho[0] += tap * load4(x);
            ho[1] += tap * load4(x + 4);
        }
        for (int w = 0; w < 2; ++w) {
            const vec4 even = le[w] + he[w], odd = lo[w] + ho[w];
            store4(out + 2 * i + 8 * w, __builtin_shufflevector(even, odd, 0, 4, 1, 5));
            store4(out + 2 * i + 8 * w + 4, __builtin_shufflevector(even, odd, 2, 6, 3, 7));
        }
    }
    for (; i < n; ++i) scalar(i);
}

}  // namespace MULTISCALE_LEVEL

#if MULTISCALE_ENTRIES
MULTISCALE_LEVEL_DECLARE(mirrorsymmfilt)
MULTISCALE_LEVEL_DECLARE(downlopbs)
MULTISCALE_LEVEL_DECLARE(downhipbs)
MULTISCALE_LEVEL_DECLARE(uplopbs)
MULTISCALE_LEVEL_DECLARE(uphipbs)
MULTISCALE_LEVEL_DECLARE(split_parity)
MULTISCALE_LEVEL_DECLARE(analysis_level)
MULTISCALE_LEVEL_DECLARE(synthesis_level)

void mirrorsymmfilt(const double* src, double* dst, int m)
{
    MULTISCALE_AT_LEVEL(mirrorsymmfilt)(src, dst, m);
}

void downlopbs(const double* x, int n, const double* h, int m, double* y)
{
    MULTISCALE_AT_LEVEL(downlopbs)(x, n, h, m, y);
}

void downhipbs(const double* x, int n, const double* g, int m, double* y)
{
    MULTISCALE_AT_LEVEL(downhipbs)(x, n, g, m, y);
}

void uplopbs(const double* x, int n, const double* h, int m, double* y)
{
    MULTISCALE_AT_LEVEL(uplopbs)(x, n, h, m, y);
}

void uphipbs(const double* x, int n, const double* g, int m, double* y)
{
    MULTISCALE_AT_LEVEL(uphipbs)(x, n, g, m, y);
}

void split_parity(const double* x, int n, double* d) { MULTISCALE_AT_LEVEL(split_parity)(x, n, d); }

void analysis_level(const double* d, int n, const double* h, int m_h, const double* g, int m_d,
                    double* lo, double* hi)
{
    MULTISCALE_AT_LEVEL(analysis_level)(d, n, h, m_h, g, m_d, lo, hi);
}

void synthesis_level(const double* a, const double* d, int n, const double* f, int m_d,
                     const double* v, int m_h, double* out)
{
    MULTISCALE_AT_LEVEL(synthesis_level)(a, d, n, f, m_d, v, m_h, out);
}
#endif

}  // namespace biorthogonal
