#include "kernels/hartley.h"

#include <cmath>

namespace kernels {

namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kHalfSqrt2 = 0.707106781186547;  // 1/sqrt 2 to 15 digits, as the tables use it
constexpr double kSqrt2 = 1.414213562373095;      // sqrt 2 to 15 digits

// Whether q[0], truncated to an integer, equals n (n >= 1). Compared as a double, so that any
// first entry, NaN or huge ones included, is read without an out-of-range conversion.
bool tables_hold(const double* q, int n)
{
    return q[0] >= n && q[0] < n + 1.0;
}

void divide_all(double* x, int n)
{
    for (int k = 0; k < n; ++k) x[k] = x[k] / kSqrt2;
}

// The L-shaped split-radix butterfly on the block x[i0 .. i0 + 4Q - 1] of one stage.
void butterfly(double* x, long i0, int Q, int E, int ind, int T, const double* q)
{
    const long i1 = i0 + Q, i2 = i1 + Q, i3 = i2 + Q, i4 = i3 + Q;
    {
        const double x11 = x[i0], x12 = x[i1], x13 = x[i2], x14 = x[i3];
        x[i0] = x11 + x13;
        x[i1] = x12 + x14;
        x[i2] = ((x11 - x13) + x12) - x14;
        x[i3] = ((x11 - x13) - x12) + x14;
    }
    if (Q > 1) {
        const double x11 = x[i0 + E], x12 = x[i1 + E], x13 = x[i2 + E], x14 = x[i3 + E];
        x[i0 + E] = x11 + x13;
        x[i1 + E] = x12 + x14;
        x[i2 + E] = (x11 - x13) * kSqrt2;
        x[i3 + E] = (x12 - x14) * kSqrt2;
    }
    for (int j = 1; j < E; ++j) {
        const double cc1 = q[ind * j], ss1 = q[ind * j + T];
        const double cc3 = q[ind * j + 2 * T], ss3 = q[ind * j + 3 * T];
        const double x11 = x[i0 + j], x12 = x[i1 + j], x13 = x[i2 + j], x14 = x[i3 + j];
        const double x21 = x[i1 - j], x22 = x[i2 - j], x23 = x[i3 - j], x24 = x[i4 - j];
        const double t1 = ((x11 - x13) + x21) - x23;
        const double t2 = ((x14 - x12) + x22) - x24;
        const double t3 = ((x11 - x13) - x21) + x23;
        const double t4 = ((x14 - x12) - x22) + x24;
        x[i0 + j] = x11 + x13;
        x[i1 + j] = x12 + x14;
        x[i1 - j] = x21 + x23;
        x[i2 - j] = x22 + x24;
        x[i2 + j] = t1 * cc1 + t2 * ss1;
        x[i3 - j] = t1 * ss1 - t2 * cc1;
        x[i3 + j] = t3 * cc3 - t4 * ss3;
        x[i4 - j] = t3 * ss3 + t4 * cc3;
    }
}

// Every table of length n (n >= 2), and the key n in q[0]. The Hartley twiddles: cos and sin of
// k theta and of 3k theta, k = 1 .. T, theta = 2 pi / n, in four runs of T from q[1]. The cosine
// butterfly factors a_k = (cos phi - sin phi) / sqrt 2 at q[h + k] and b_k = (cos phi + sin phi)
// / sqrt 2 at q[2h + k], phi = k pi / 2n, k = 0 .. h - 1. Built together, so that q[0] = n always
// means both are there, whichever kernel saw the area last.
void build_tables(double* q, int n)
{
    q[0] = n;
    const int T = n / 8 - 1, h = n / 2;
    const double theta = 2.0 * kPi / n;
    double angle = theta;
    for (int k = 1; k <= T; ++k) {
        q[k] = std::cos(angle);
        q[T + k] = std::sin(angle);
        q[2 * T + k] = std::cos(3.0 * angle);
        q[3 * T + k] = std::sin(3.0 * angle);
        angle = angle + theta;
    }
    const double step = kPi / (2.0 * n);
    double phi = 0.0;
    for (int k = 0; k < h; ++k) {
        const double s = std::sin(phi), c = std::cos(phi);
        q[h + k] = (c - s) * kHalfSqrt2;
        q[2 * h + k] = (c + s) * kHalfSqrt2;
        phi = phi + step;
    }
}

void require_tables(double* q, int n)
{
    if (n >= 2 && !tables_hold(q, n)) build_tables(q, n);
}

// The stages of hartley for n >= 8, on tables already built.
void split_radix(double* x, int m, const double* q)
{
    const int n = 1 << m, T = n / 8 - 1;
    // Start indices run past int for the largest n; they are kept in long.
    long B = n;
    int ind = 1;
    for (int stage = 1; stage < m; ++stage) {
        const int Q = static_cast<int>(B / 4), E = static_cast<int>(B / 8);
        for (long is = 0, id = 2 * B; is < n; is = 2 * id - B, id = 4 * id)
            for (long i0 = is; i0 < n; i0 += id) butterfly(x, i0, Q, E, ind, T, q);
        divide_all(x, n);
        B = B / 2;
        ind = 2 * ind;
    }
    for (long is = 0, id = 4; is < n; is = 2 * id - 2, id = 4 * id)
        for (long i0 = is; i0 < n; i0 += id) {
            const double a = x[i0], b = x[i0 + 1];
            x[i0] = a + b;
            x[i0 + 1] = a - b;
        }
    divide_all(x, n);

    // Bit reversal, counters from 1.
    for (int i = 1, j = 1; i < n; ++i) {
        if (i < j) {
            const double a = x[i - 1];
            x[i - 1] = x[j - 1];
            x[j - 1] = a;
        }
        int k = n / 2;
        while (k < j) {
            j = j - k;
            k = k / 2;
        }
        j = j + k;
    }
}

// hartley on tables already built for n = 2^m.
void transform(double* x, int m, const double* q)
{
    const int n = 1 << m;
    if (n == 2) {
        const double a = x[0], b = x[1];
        x[1] = (a - b) * kHalfSqrt2;
        x[0] = (a + b) * kHalfSqrt2;
    } else if (n == 4) {
        const double a = x[0], b = x[1], c = x[2], d = x[3];
        const double f = (a + c) * 0.5, g = (b + d) * 0.5, p = (b - d) * 0.5, r = (a - c) * 0.5;
        x[0] = f + g;
        x[1] = r + p;
        x[3] = r - p;
        x[2] = f - g;
    } else if (n >= 8) {
        split_radix(x, m, q);
    }
}

void negate_odd(double* x, int n)
{
    for (int k = 1; k < n; k += 2) x[k] = -x[k];
}

void reverse(double* x, int n)
{
    for (int k = 0; k < n / 2; ++k) {
        const double a = x[k];
        x[k] = x[n - 1 - k];
        x[n - 1 - k] = a;
    }
}

}  // namespace

void hartley(double* x, int m, double* q)
{
    if (m >= 3) require_tables(q, 1 << m);
    transform(x, m, q);
}

void dct(double* x, double* t, int m, double* q)
{
    const int n = 1 << m, h = n / 2;
    require_tables(q, n);
    if (n == 1) t[0] = x[0];
    for (int k = 0; k < h; ++k) {
        t[k] = x[2 * k];
        t[h + k] = x[n - 1 - 2 * k];
    }
    transform(t, m, q);
    x[0] = t[0];
    x[h] = t[h];
    for (int k = 1; k < h; ++k) {
        x[k] = q[h + k] * t[k] + q[2 * h + k] * t[n - k];
        x[n - k] = q[2 * h + k] * t[k] - q[h + k] * t[n - k];
    }
}

void idct(double* x, double* t, int m, double* q)
{
    const int n = 1 << m, h = n / 2;
    require_tables(q, n);
    t[0] = x[0];
    t[h] = x[h];
    for (int k = 1; k < h; ++k) {
        t[k] = q[h + k] * x[k] + q[2 * h + k] * x[n - k];
        t[n - k] = q[2 * h + k] * x[k] - q[h + k] * x[n - k];
    }
    transform(t, m, q);
    for (int k = 0; k < h; ++k) {
        x[2 * k] = t[k];
        x[n - 1 - 2 * k] = t[h + k];
    }
}

void dst(double* x, double* t, int m, double* q)
{
    const int n = 1 << m;
    negate_odd(x, n);  // neither touches a single value
    dct(x, t, m, q);
    reverse(x, n);
}

void idst(double* x, double* t, int m, double* q)
{
    const int n = 1 << m;
    reverse(x, n);
    idct(x, t, m, q);
    negate_odd(x, n);
}

}  // namespace kernels
