/*
 * Computes an orthonormal Hartley transform in place and builds a DCT-II and its inverse on it.
 * The DCT-II permutes x into t, transforms t and combines mirrored pairs back into x; the inverse
 * runs these steps backwards. They share q: the length tag in q[0], the stages' cosines and sines
 * from q[1], the pair factors from q[n/2] to q[3n/2 - 1]. The factors must be built before the
 * Hartley call, which sets the tag.
 */
#include "tests/trigonometric/slow_hartley.h"

#include <cmath>

#include "kernels/sines.h"

namespace slow {

void hartley(double* x, int m, double* q)
{
    const double pi = 3.141592653589793, r2 = 1.4142135623730951, h2 = 0.7071067811865476;
    const long n = 1L << m;
    if (n == 1) return;
    if (n == 2) {
        const double a = x[0], b = x[1];
        x[1] = (a - b) * h2;
        x[0] = (a + b) * h2;
        return;
    }
    if (n == 4) {
        const double a = x[0], b = x[1], c = x[2], d = x[3];
        const double f = (a + c) * 0.5, g = (b + d) * 0.5, p = (b - d) * 0.5, r = (a - c) * 0.5;
        x[0] = f + g;
        x[1] = r + p;
        x[3] = r - p;
        x[2] = f - g;
        return;
    }
    // Four runs of T entries follow the tag: cosines, sines, then both at three times the angle.
    // For n = 16, T is 1 and they fill q[1] to q[4], below the pair factors at q[8].
    const long T = n / 8 - 1;
    if (static_cast<long>(q[0]) != n) {
        q[0] = static_cast<double>(n);
        const double theta = 2.0 * pi / static_cast<double>(n);
        for (long k = 1; k <= T; ++k) {
            q[k] = kernels::cosine(static_cast<double>(k) * theta);
            q[T + k] = kernels::sine(static_cast<double>(k) * theta);
            q[2 * T + k] = kernels::cosine(static_cast<double>(3 * k) * theta);
            q[3 * T + k] = kernels::sine(static_cast<double>(3 * k) * theta);
        }
    }

    // ind stays n / B, so q[ind * j] is the cosine of 2 pi j / B, and j < B / 8 keeps ind * j
    // within T.
    long B = n, ind = 1;
    for (int stage = 1; stage <= m - 1; ++stage) {
        const long Q = B / 4, E = B / 8;
        long is = 0, id = 2 * B;
        do {
            for (long i0 = is; i0 < n; i0 += id) {
                const long i1 = i0 + Q, i2 = i1 + Q, i3 = i2 + Q, i4 = i3 + Q;
                double x11 = x[i0], x12 = x[i1], x13 = x[i2], x14 = x[i3];
                x[i0] = x11 + x13;
                x[i1] = x12 + x14;
                x[i2] = ((x11 - x13) + x12) - x14;
                x[i3] = ((x11 - x13) - x12) + x14;
                // At Q = 1, E is 0, and these lines would transform the four values just written a
                // second time.
                if (Q > 1) {
                    x11 = x[i0 + E], x12 = x[i1 + E], x13 = x[i2 + E], x14 = x[i3 + E];
                    x[i0 + E] = x11 + x13;
                    x[i1 + E] = x12 + x14;
                    x[i2 + E] = (x11 - x13) * r2;
                    x[i3 + E] = (x12 - x14) * r2;
                }
                for (long j = 1; j <= E - 1; ++j) {
                    const double cc1 = q[ind * j], ss1 = q[ind * j + T];
                    const double cc3 = q[ind * j + 2 * T], ss3 = q[ind * j + 3 * T];
                    // All eight values are read before the first write, because the results go
                    // back to the same places.
                    x11 = x[i0 + j], x12 = x[i1 + j], x13 = x[i2 + j], x14 = x[i3 + j];
                    const double x21 = x[i1 - j], x22 = x[i2 - j], x23 = x[i3 - j], x24 = x[i4 - j];
                    const double t1 = ((x11 - x13) + x21) - x23, t2 = ((x14 - x12) + x22) - x24;
                    const double t3 = ((x11 - x13) - x21) + x23, t4 = ((x14 - x12) - x22) + x24;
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
            is = 2 * id - B;
            id = 4 * id;
        } while (is < n);
        B = B / 2;
        ind = 2 * ind;
    }

    // Visits just the pairs the stages left as blocks of length 2: for n = 8 those at 0, 4 and 6,
    // the pair at 2 being finished by the B = 4 stage.
    long is = 0, id = 4;
    do {
        for (long i0 = is; i0 < n; i0 += id) {
            const double a = x[i0], b = x[i0 + 1];
            x[i0] = a + b;
            x[i0 + 1] = a - b;
        }
        is = 2 * id - 2;
        id = 4 * id;
    } while (is < n);

    // j is the bit reversal of i - 1, plus 1; i < j swaps each pair once. For n = 8 this exchanges
    // x[1] with x[4] and x[3] with x[6].
    long j = 1;
    for (long i = 1; i <= n - 1; ++i) {
        if (i < j) {
            const double a = x[i - 1];
            x[i - 1] = x[j - 1];
            x[j - 1] = a;
        }
        long k = n / 2;
        while (k < j) {
            j = j - k;
            k = k / 2;
        }
        j = j + k;
    }

    // 1/sqrt n: 2^(-m/2), times 1/sqrt 2 correctly rounded for odd m.
    const double scale = std::ldexp(m % 2 ? h2 : 1.0, -(m / 2));
    for (long k = 0; k < n; ++k) x[k] = x[k] * scale;
}

namespace {

void build_factors(double* q, long n)
{
    const long h = n / 2;
    const double h2 = 0.7071067811865476;
    // The tag is only read here. Lengths 2 and 4 never set it in hartley, so a q[0] that differs
    // from n has their factors rebuilt on each call.
    if (static_cast<long>(q[0]) == n || h == 0) return;
    const double step = 3.141592653589793 / (2.0 * static_cast<double>(n));
    for (long k = 0; k < h; ++k) {
        const double phi = static_cast<double>(k) * step;
        const double s = kernels::sine(phi), c = kernels::cosine(phi);
        q[h + k] = (c - s) * h2;
        q[2 * h + k] = (c + s) * h2;
    }
}

}  // namespace

void dct(double* x, double* t, int m, double* q)
{
    const long n = 1L << m, h = n / 2;
    build_factors(q, n);
    if (n == 1) t[0] = x[0];
    // Even entries go forwards, odd ones backwards: n = 8 gives x0 x2 x4 x6 x7 x5 x3 x1.
    for (long k = 0; k < h; ++k) {
        t[k] = x[2 * k];
        t[h + k] = x[n - 1 - 2 * k];
    }
    hartley(t, m, q);
    x[0] = t[0];
    x[h] = t[h];
    for (long k = 1; k < h; ++k) {
        x[k] = q[h + k] * t[k] + q[2 * h + k] * t[n - k];
        x[n - k] = q[2 * h + k] * t[k] - q[h + k] * t[n - k];
    }
}

void idct(double* x, double* t, int m, double* q)
{
    const long n = 1L << m, h = n / 2;
    build_factors(q, n);
    t[0] = x[0];
    t[h] = x[h];
    // The squares of the two factors sum to 1 and the pair matrix is symmetric, so the butterfly
    // of dct is its own inverse, up to rounding.
    for (long k = 1; k < h; ++k) {
        t[k] = q[h + k] * x[k] + q[2 * h + k] * x[n - k];
        t[n - k] = q[2 * h + k] * x[k] - q[h + k] * x[n - k];
    }
    hartley(t, m, q);
    for (long k = 0; k < h; ++k) {
        x[2 * k] = t[k];
        x[n - 1 - 2 * k] = t[h + k];
    }
}

}  // namespace slow
