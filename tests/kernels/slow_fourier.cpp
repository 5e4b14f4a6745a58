#include "tests/kernels/slow_fourier.h"

#include <cmath>
#include <cstddef>

#include "kernels/sines.h"

namespace slow {

namespace {

// (u, v) = (cos, sin) of k theta from those of (k - 1) theta by the recurrence, with the rounding
// errors (du, dv) of each step's last addition carried into the next step.
void next_twiddle(double& u, double& v, double& du, double& dv, double alpha, double beta)
{
    const double cu = (u * alpha - v * beta) + du;
    const double cv = (v * alpha + u * beta) + dv;
    const double nu = u + cu, nv = v + cv;
    du = cu - (nu - u);
    dv = cv - (nv - v);
    u = nu;
    v = nv;
}

}  // namespace

void four1(double* data, unsigned points, int direction)
{
    const unsigned n = 2 * points;
    if (n < 2) return;
    unsigned j = 1;
    for (unsigned i = 1; i < n; i += 2) {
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
        // 2 pi correctly rounded: the 15-digit 6.28318530717959, 4 ulps higher, would put a phase
        // error into every twiddle (kernels/recurrence.h, kTwoPi).
        const double theta = (6.283185307179586 / span) * static_cast<double>(direction);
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

// exp(-2 pi i c / m), 0 <= c < m/2, m a power of two: the angle's fraction c/m taken into the
// first octant, whose sine and cosine give the parts.
void root_of_unity(std::size_t c, std::size_t m, double& re, double& im)
{
    constexpr double kTwoPi = 6.283185307179586;
    const double f = static_cast<double>(c) / static_cast<double>(m);
    const double g = f <= 0.125 ? f : f <= 0.25 ? 0.25 - f : f <= 0.375 ? f - 0.25 : 0.5 - f;
    const double s = kernels::sine(kTwoPi * g), k = kernels::cosine(kTwoPi * g);
    if (f <= 0.125)
        re = k, im = -s;
    else if (f <= 0.25)
        re = s, im = -k;
    else if (f <= 0.375)
        re = -s, im = -k;
    else
        re = -k, im = -s;
}

void cosine_type4(const double* src, double* dst, double* work, int n)
{
    if (n <= 0) return;
    if (n == 1) {
        dst[0] = src[0];
        return;
    }
    // z_k = (x[2k] + i x[n-1-2k]) sqrt(2/n) exp(-i pi (4k + 1) / (4n)) at the bit-reversed k.
    const std::size_t N = static_cast<std::size_t>(n) / 2;
    double* re = work;
    double* im = work + N;
    const double s = std::sqrt(2.0 / n);
    int bits = 0;
    while ((std::size_t{1} << bits) < N) ++bits;
    for (std::size_t k = 0; k < N; ++k) {
        std::size_t p = 0;
        for (int b = 0; b < bits; ++b) p |= ((k >> b) & 1) << (bits - 1 - b);
        double wr, wi;
        root_of_unity(4 * k + 1, 8 * static_cast<std::size_t>(n), wr, wi);
        wr = s * wr;
        wi = s * wi;
        const double xr = src[2 * k], xi = src[n - 1 - 2 * k];
        re[p] = xr * wr - xi * wi;
        im[p] = xr * wi + xi * wr;
    }
    // The radix-2 FFT by decimation in time.
    for (std::size_t h = 1; h < N; h *= 2)
        for (std::size_t g = 0; g < N; g += 2 * h)
            for (std::size_t c = 0; c < h; ++c) {
                double u, v;
                root_of_unity(c, 2 * h, u, v);
                const std::size_t a = g + c, b = a + h;
                const double tr = u * re[b] - v * im[b];
                const double ti = u * im[b] + v * re[b];
                re[b] = re[a] - tr;
                im[b] = im[a] - ti;
                re[a] = re[a] + tr;
                im[a] = im[a] + ti;
            }
    // u_m = Z_m exp(-i pi m / n); dst[2m] = Re u_m, dst[n-1-2m] = 0 - Im u_m (+0 for a zero).
    for (std::size_t m = 0; m < N; ++m) {
        double wr, wi;
        root_of_unity(m, 2 * static_cast<std::size_t>(n), wr, wi);
        dst[2 * m] = re[m] * wr - im[m] * wi;
        dst[n - 1 - 2 * m] = 0.0 - (re[m] * wi + im[m] * wr);
    }
}

}  // namespace slow
