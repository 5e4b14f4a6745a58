#include "kernels/filters.h"

#include <algorithm>

namespace kernels {
namespace {

// Outputs computed side by side in the wrap-free loops. Each keeps its own accumulator and takes
// its taps in the same order as the plain formula, so the results are bit-identical to it.
constexpr int kBlock = 8;

int floor_half(int v) { return v >= 0 ? v / 2 : -((-v + 1) / 2); }

}  // namespace

void downlo(const double* __restrict x, int n, const double* __restrict h, int m,
            double* __restrict out)
{
    const int half = n / 2;
    // Outputs 0 .. last_direct end at or before x[n-1]; the rest wrap past the end.
    const int last_direct = std::clamp(floor_half(n - m), -1, half - 1);

    int i = 0;
    for (; i + kBlock <= last_direct + 1; i += kBlock) {
        double acc[kBlock] = {};
        const double* xi = x + 2 * i;
        for (int j = 0; j < m; ++j) {
            const double hj = h[j];
            for (int b = 0; b < kBlock; ++b) acc[b] += hj * xi[2 * b + j];
        }
        for (int b = 0; b < kBlock; ++b) out[i + b] = acc[b];
    }
    for (; i <= last_direct; ++i) {
        double s = 0.0;
        for (int j = 0; j < m; ++j) s += h[j] * x[2 * i + j];
        out[i] = s;
    }
    for (i = last_direct + 1; i < half; ++i) {
        double s = 0.0;
        int k = 2 * i;
        for (int j = 0; j < m; ++j) {
            s += h[j] * x[k];
            if (++k == n) k = 0;
        }
        out[i] = s;
    }
}

void downhi(const double* __restrict x, int n, const double* __restrict g, int m,
            double* __restrict out)
{
    const int half = n / 2;
    // Outputs first_direct .. half-1 have their last tap at x[0] or later; earlier ones wrap.
    const int first_direct = std::max((m + 1) / 2 - 1, 0);

    int i = first_direct;
    for (; i + kBlock <= half; i += kBlock) {
        double acc[kBlock] = {};
        const double* xi = x + 2 * i + 1;
        for (int j = 0; j < m; ++j) {
            const double gj = g[j];
            for (int b = 0; b < kBlock; ++b) acc[b] += gj * xi[2 * b - j];
        }
        for (int b = 0; b < kBlock; ++b) out[i + b] = acc[b];
    }
    for (; i < half; ++i) {
        double s = 0.0;
        for (int j = 0; j < m; ++j) s += g[j] * x[2 * i + 1 - j];
        out[i] = s;
    }
    const int wrapped = std::min(first_direct, half);
    for (i = 0; i < wrapped; ++i) {
        double s = 0.0;
        int k = 2 * i + 1;
        for (int j = 0; j < m; ++j) {
            s += g[j] * x[k];
            if (--k < 0) k += n;
        }
        out[i] = s;
    }
}

void uplo(const double* __restrict x, int n, const double* __restrict h, int m,
          double* __restrict out)
{
    const int even_taps = (m + 1) / 2;
    const int odd_taps = m / 2;
    // Pairs even_taps .. n-1 reach back no further than x[0]; earlier pairs wrap.
    int i = even_taps;
    for (; i + kBlock <= n; i += kBlock) {
        double even[kBlock] = {};
        double odd[kBlock] = {};
        for (int k = 0; k < even_taps; ++k) {
            const double hk = h[2 * k];
            for (int b = 0; b < kBlock; ++b) even[b] += hk * x[i + b - k];
        }
        for (int k = 0; k < odd_taps; ++k) {
            const double hk = h[2 * k + 1];
            for (int b = 0; b < kBlock; ++b) odd[b] += hk * x[i + b - k];
        }
        for (int b = 0; b < kBlock; ++b) {
            out[2 * (i + b)] = even[b];
            out[2 * (i + b) + 1] = odd[b];
        }
    }
    for (; i < n; ++i) {
        double even = 0.0;
        for (int k = 0; k < even_taps; ++k) even += h[2 * k] * x[i - k];
        double odd = 0.0;
        for (int k = 0; k < odd_taps; ++k) odd += h[2 * k + 1] * x[i - k];
        out[2 * i] = even;
        out[2 * i + 1] = odd;
    }
    const int wrapped = std::min(even_taps, n);
    for (i = 0; i < wrapped; ++i) {
        double even = 0.0;
        for (int k = 0, t = i; k < even_taps; ++k) {
            even += h[2 * k] * x[t];
            if (--t < 0) t += n;
        }
        double odd = 0.0;
        for (int k = 0, t = i; k < odd_taps; ++k) {
            odd += h[2 * k + 1] * x[t];
            if (--t < 0) t += n;
        }
        out[2 * i] = even;
        out[2 * i + 1] = odd;
    }
}

void uphi(const double* __restrict x, int n, const double* __restrict g, int m,
          double* __restrict out)
{
    const int even_taps = (m + 1) / 2;
    const int odd_taps = m / 2;
    // Pairs 0 .. n-even_taps-1 reach forward no further than x[n-1]; later pairs wrap.
    const int direct_end = std::max(n - even_taps, 0);
    int i = 0;
    for (; i + kBlock <= direct_end; i += kBlock) {
        double even[kBlock] = {};
        double odd[kBlock] = {};
        for (int k = 0; k < even_taps; ++k) {
            const double gk = g[2 * k];
            for (int b = 0; b < kBlock; ++b) even[b] += gk * x[i + b + k];
        }
        for (int k = 0; k < odd_taps; ++k) {
            const double gk = g[2 * k + 1];
            for (int b = 0; b < kBlock; ++b) odd[b] += gk * x[i + b + k];
        }
        for (int b = 0; b < kBlock; ++b) {
            out[2 * (i + b) + 1] = even[b];
            out[2 * (i + b)] = odd[b];
        }
    }
    for (; i < direct_end; ++i) {
        double even = 0.0;
        for (int k = 0; k < even_taps; ++k) even += g[2 * k] * x[i + k];
        double odd = 0.0;
        for (int k = 0; k < odd_taps; ++k) odd += g[2 * k + 1] * x[i + k];
        out[2 * i + 1] = even;
        out[2 * i] = odd;
    }
    for (i = direct_end; i < n; ++i) {
        double even = 0.0;
        for (int k = 0, t = i; k < even_taps; ++k) {
            even += g[2 * k] * x[t];
            if (++t == n) t = 0;
        }
        double odd = 0.0;
        for (int k = 0, t = i; k < odd_taps; ++k) {
            odd += g[2 * k + 1] * x[t];
            if (++t == n) t = 0;
        }
        out[2 * i + 1] = even;
        out[2 * i] = odd;
    }
}

void mirrorfilt(const double* in, double* out, int m)
{
    int sign = 1;
    for (int j = 0; j < m; ++j) {
        out[j] = static_cast<double>(sign) * in[j];
        sign = -sign;
    }
}

}  // namespace kernels
