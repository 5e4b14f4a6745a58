#include "kernels/lanes.h"

namespace kernels {
namespace {

// i mod n in 0 .. n-1 for -n <= i < 2n.
int wrap(int i, int n) { return i < 0 ? i + n : (i >= n ? i - n : i); }

// acc[b] = sum over the taps t = 0, step, 2 step, .. < m of f[t] x[8 idx + b], the position idx
// starting at `first` and moving by `dir` (+1 or -1) per tap with periodic wrap in 0 .. n-1.
inline void taps(const double* __restrict x, int n, const double* __restrict f, int first, int m,
                 int step, int start, int dir, double* __restrict out)
{
    double acc[kLanes] = {};
    for (int t = first, k = start; t < m; t += step) {
        const double ft = f[t];
        const double* xk = x + kLanes * k;
        for (int b = 0; b < kLanes; ++b) acc[b] += ft * xk[b];
        k += dir;
        if (k == n) k = 0;
        if (k < 0) k = n - 1;
    }
    for (int b = 0; b < kLanes; ++b) out[b] = acc[b];
}

}  // namespace

// Both transposes go by tiles of 8 x 8, so each stretch of the column is read or written eight
// consecutive values at a time.
void to_lanes(const double* __restrict column, int q, double* __restrict lanes)
{
    int k = 0;
    for (; k + kLanes <= q; k += kLanes) {
        double tile[kLanes][kLanes];
        for (int b = 0; b < kLanes; ++b)
            for (int r = 0; r < kLanes; ++r) tile[r][b] = column[b * q + k + r];
        for (int r = 0; r < kLanes; ++r)
            for (int b = 0; b < kLanes; ++b) lanes[kLanes * (k + r) + b] = tile[r][b];
    }
    for (; k < q; ++k)
        for (int b = 0; b < kLanes; ++b) lanes[kLanes * k + b] = column[b * q + k];
}

void from_lanes(const double* __restrict lanes, int q, double* __restrict column)
{
    int k = 0;
    for (; k + kLanes <= q; k += kLanes) {
        double tile[kLanes][kLanes];
        for (int r = 0; r < kLanes; ++r)
            for (int b = 0; b < kLanes; ++b) tile[b][r] = lanes[kLanes * (k + r) + b];
        for (int b = 0; b < kLanes; ++b)
            for (int r = 0; r < kLanes; ++r) column[b * q + k + r] = tile[b][r];
    }
    for (; k < q; ++k)
        for (int b = 0; b < kLanes; ++b) column[b * q + k] = lanes[kLanes * k + b];
}

void downlo_lanes(const double* x, int w, const double* h, int m, int shift, double* out)
{
    // Positions wrap at most once per tap, and the start 2i - shift is at least -1.
    for (int i = 0; i < w / 2; ++i) taps(x, w, h, 0, m, 1, wrap(2 * i - shift, w), +1, out + kLanes * i);
}

void downhi_lanes(const double* x, int w, const double* g, int m, int shift, double* out)
{
    for (int i = 0; i < w / 2; ++i) taps(x, w, g, 0, m, 1, wrap(2 * i + 1 - shift, w), -1, out + kLanes * i);
}

void uplo_lanes(const double* x, int n, const double* h, int m, double* out)
{
    for (int i = 0; i < n; ++i) {
        taps(x, n, h, 0, m, 2, i, -1, out + kLanes * (2 * i));
        taps(x, n, h, 1, m, 2, i, -1, out + kLanes * (2 * i + 1));
    }
}

void uphi_lanes(const double* x, int n, const double* g, int m, double* out)
{
    for (int i = 0; i < n; ++i) {
        taps(x, n, g, 0, m, 2, i, +1, out + kLanes * (2 * i + 1));
        taps(x, n, g, 1, m, 2, i, +1, out + kLanes * (2 * i));
    }
}

}  // namespace kernels
