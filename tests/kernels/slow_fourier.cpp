/*
 * Computes an orthonormal type-4 cosine transform by embedding the input in a longer real
 * sequence, which realft transforms as half as many complex points through four1. Both transforms
 * work in place and take their twiddles from one compensated recurrence, seeded with table sines.
 * Operation order is part of the result, since regrouping an expression can change its last bits.
 */
#include "tests/kernels/slow_fourier.h"

#include <cmath>

#include "kernels/sines.h"

namespace slow {

namespace {

// (u, v) = (cos, sin) of k theta from those of (k - 1) theta by the recurrence, with the rounding
// errors (du, dv) of each step's last addition carried into the next step.
void next_twiddle(double& u, double& v, double& du, double& dv, double alpha, double beta)
{
    // alpha is cos(theta) - 1 and beta is sin(theta), so cu and cv are small increments and keep
    // digits that multiplying by the cosine would lose.
    const double cu = (u * alpha - v * beta) + du;
    const double cv = (v * alpha + u * beta) + dv;
    const double nu = u + cu, nv = v + cv;
    // Recovers exactly what rounding u + cu dropped; it needs the old u, so u is replaced only
    // afterwards.
    du = (u - (nu - (nu - u))) + (cu - (nu - u));
    dv = (v - (nv - (nv - v))) + (cv - (nv - v));
    u = nu;
    v = nv;
}

}  // namespace

// Unscaled, on interleaved pairs in data[1..2 * points]; points must be a power of two for the bit
// reversal.
void four1(double* data, unsigned points, int direction)
{
    const unsigned n = 2 * points;
    if (n < 2) return;
    unsigned j = 1;
    for (unsigned i = 1; i < n; i += 2) {
        // Swapping only when j > i exchanges each pair once. For 4 points j runs 1, 5, 3, 7, so
        // only pairs 3 and 5 swap.
        if (j > i) {
            double t = data[j];
            data[j] = data[i];
            data[i] = t;
            t = data[j + 1];
            data[j + 1] = data[i + 1];
            data[i + 1] = t;
        }
        unsigned m = points;
        while (m >= 2 && j > m) {
            j = j - m;
            m = m / 2;
        }
        j = j + m;
    }
    unsigned span = 2;
    while (n > span) {
        const unsigned stride = 2 * span;
        const double theta = (6.283185307179586 / span) * static_cast<double>(direction);  // 2 pi
        const double s = kernels::sine(theta / 2);
        const double alpha = (-2 * s) * s;
        const double beta = kernels::sine(theta);
        double u = 1.0, v = 0.0, du = 0.0, dv = 0.0;
        for (unsigned p = 1; p < span; p += 2) {
            for (unsigned i = p; i <= n; i += stride) {
                const unsigned k = i + span;
                const double tr = u * data[k] - v * data[k + 1];
                const double ti = u * data[k + 1] + v * data[k];
                data[k] = data[i] - tr;
                data[k + 1] = data[i + 1] - ti;
                data[i] = data[i] + tr;
                data[i + 1] = data[i + 1] + ti;
            }
            next_twiddle(u, v, du, dv, alpha, beta);
        }
        span = stride;
    }
}

void realft(double* data, unsigned length, int direction)
{
    const unsigned half = length >> 1;
    double theta = 3.141592653589793 / static_cast<double>(half);
    double g;
    if (direction == 1) {
        four1(data, half, 1);
        g = -0.5;
    } else {
        g = 0.5;
        theta = -theta;
    }
    const double s = kernels::sine(0.5 * theta);
    const double beta = kernels::sine(theta);
    const double alpha = (-2 * s) * s;
    // Starts one step along, because the first bin is handled after the loop.
    double u = 1.0 + alpha, v = beta, du = 0.0, dv = 0.0;
    for (unsigned i = 2; i <= length / 4; ++i) {
        const unsigned i1 = 2 * i - 1;
        const unsigned i2 = 2 * i;
        const unsigned i3 = length + 3 - i2;
        const unsigned i4 = i3 + 1;
        const double ar = 0.5 * data[i1] + 0.5 * data[i3];
        const double ai = 0.5 * data[i2] - 0.5 * data[i4];
        const double br = -g * data[i2] + -g * data[i4];
        const double bi = g * data[i1] - g * data[i3];
        data[i1] = ar + u * br - v * bi;
        data[i2] = ai + u * bi + v * br;
        data[i3] = ar - u * br + v * bi;
        data[i4] = -ai + u * bi + v * br;
        next_twiddle(u, v, du, dv, alpha, beta);
    }
    const double h = data[1];
    if (direction == 1) {
        data[1] = h + data[2];
        // The first and last bins are both real, so they share the first pair.
        data[2] = h - data[2];
    } else {
        data[1] = 0.5 * (h + data[2]);
        data[2] = 0.5 * (h - data[2]);
        // Unscaled: forward then inverse multiplies the data by length / 2.
        four1(data, half, -1);
    }
}

void cosine_type4(const double* src, double* dst, double* work, int n)
{
    if (n <= 0) return;
    for (int k = 0; k < 8 * n; ++k) work[k] = 0.0;
    const double s = std::sqrt(2.0 / n);
    // Odd slots make bin 2j + 1 sum src[i] cos(pi (i + 1/2)(j + 1/2) / n); its real part lands in
    // work[4j + 2].
    for (int i = 0; i < n; ++i) work[2 * i + 1] = src[i] * s;
    realft(work - 1, 8 * n, 1);
    for (int j = 0; j < n; ++j) dst[j] = work[4 * j + 2];
}

}  // namespace slow
