#include "kernels/columns.h"

#include "kernels/arrays.h"
#include "kernels/levels.h"
#include "kernels/wide.h"

namespace kernels {
namespace {

// Outputs computed side by side: kRuns wide vectors of each stage, whose chains of additions
// run together.
constexpr int kRuns = 4;
constexpr int kBlock = kWide * kRuns;

// Fills `pad` values on either side of v[0 .. count-1] periodically: v[k] = v[k mod count].
void periodic(double* v, int count, int pad)
{
    for (int k = 1; k <= pad; ++k) v[-k] = v[count - 1 - (k - 1) % count];
    for (int k = 0; k < pad; ++k) v[count + k] = v[k % count];
}

// Pad that lets every tap of an m-tap stage read a line of periodic values directly.
int tap_pad(int m) { return m / 2 + 1; }

// lo[i] = sum_j h[j] ahead[j & 1][i + (j >> 1)] and hi[i] = sum_j g[j] back[j & 1][i - (j >> 1)],
// i = 0 .. count-1, taps in order.
void correlate(const double* const ahead[2], const double* const back[2], const double* h,
               const double* g, int m, int count, double* lo, double* hi)
{
    int i = 0;
    // R vectors of outputs of each stage, kRuns at a time, then one.
    const auto step = [&]<int R>(int i) {
        wide l[R] = {}, u[R] = {};
        for (int j = 0; j < m; ++j) {
            const double* s = ahead[j & 1] + i + (j >> 1);
            const double* t = back[j & 1] + i - (j >> 1);
            const wide low = splat_wide(h[j]), high = splat_wide(g[j]);
            for (int r = 0; r < R; ++r) {
                l[r] += low * load_wide(s + kWide * r);
                u[r] += high * load_wide(t + kWide * r);
            }
        }
        for (int r = 0; r < R; ++r) {
            store_wide(lo + i + kWide * r, l[r]);
            store_wide(hi + i + kWide * r, u[r]);
        }
    };
    for (; i + kBlock <= count; i += kBlock) step.template operator()<kRuns>(i);
    for (; i + kWide <= count; i += kWide) step.template operator()<1>(i);
    for (; i < count; ++i) {
        double l = 0.0, u = 0.0;
        for (int j = 0; j < m; ++j) l += h[j] * ahead[j & 1][i + (j >> 1)];
        for (int j = 0; j < m; ++j) u += g[j] * back[j & 1][i - (j >> 1)];
        lo[i] = l;
        hi[i] = u;
    }
}

// sum_k f[first + 2k] x[dir k] over the taps first, first + 2, ... below m.
double taps1(const double* f, int first, int m, const double* x, int dir)
{
    double acc = 0.0;
    for (int k = 0; first + 2 * k < m; ++k) acc += f[first + 2 * k] * x[dir * k];
    return acc;
}

}  // namespace

#if MULTISCALE_ENTRIES
long long column_scratch(int nn, int m) { return nn + 4LL * tap_pad(m); }
#endif

// The stages of this object's level (kernels/levels.h).
namespace MULTISCALE_LEVEL {

// The even samples x[2k] and the odd samples x[2k+1] go to two periodically padded lines E and
// O, so that neighbouring outputs read neighbouring values: downlo's tap j meets E[i + j/2]
// (j even) or O[i + (j-1)/2] (j odd); downhi's tap j meets O[i - j/2] (j even) or
// E[i - (j-1)/2] (j odd). The pads take the place of the wrap-around.
void split_column(const double* source, double* column, int nn, const double* h, const double* g,
                  int m, double* scratch)
{
    const int half = nn / 2;
    const int pad = tap_pad(m);
    double* even = scratch + pad;
    double* odd = even + half + 2 * pad;
    for (int k = 0; k < half; ++k) {
        even[k] = source[2 * k];
        odd[k] = source[2 * k + 1];
    }
    periodic(even, half, pad);
    periodic(odd, half, pad);
    const double* forward[2] = {even, odd};
    const double* backward[2] = {odd, even};
    correlate(forward, backward, h, g, m, half, column, column + half);
}

// The coarse and detail halves go to periodically padded lines. Output 2i is uplo's even taps
// on coarse[i - k] plus uphi's odd taps on detail[i + k]; output 2i+1 is uplo's odd taps plus
// uphi's even taps; each pair is stored interleaved.
void merge_column(double* column, int nn, const double* h, const double* g, int m, double* scratch)
{
    const int pad = tap_pad(m);
    double* coarse = scratch + pad;
    double* detail = coarse + nn + 2 * pad;
    copydouble(column, coarse, nn);
    copydouble(column + nn, detail, nn);
    periodic(coarse, nn, pad);
    periodic(detail, nn, pad);
    const int even_taps = m - m / 2, odd_taps = m / 2;
    int i = 0;
    const auto step = [&]<int R>(int i) {
        // Lanes of R vectors of pairs (kRuns, then one): uplo's even and odd taps, uphi's odd and
        // even taps; the sums of equal tap counts side by side.
        wide le[R] = {}, lo[R] = {}, he[R] = {}, ho[R] = {};
        for (int k = 0; k < even_taps; ++k) {
            const wide low = splat_wide(h[2 * k]), high = splat_wide(g[2 * k]);
            for (int r = 0; r < R; ++r) {
                le[r] += low * load_wide(coarse + i + kWide * r - k);
                ho[r] += high * load_wide(detail + i + kWide * r + k);
            }
        }
        for (int k = 0; k < odd_taps; ++k) {
            const wide low = splat_wide(h[2 * k + 1]), high = splat_wide(g[2 * k + 1]);
            for (int r = 0; r < R; ++r) {
                lo[r] += low * load_wide(coarse + i + kWide * r - k);
                he[r] += high * load_wide(detail + i + kWide * r + k);
            }
        }
        for (int r = 0; r < R; ++r) {
            const wide even = le[r] + he[r], odd = lo[r] + ho[r];
            store_wide(column + 2 * (i + kWide * r), zip_low(even, odd));
            store_wide(column + 2 * (i + kWide * r) + kWide, zip_high(even, odd));
        }
    };
    for (; i + kBlock <= nn; i += kBlock) step.template operator()<kRuns>(i);
    for (; i + kWide <= nn; i += kWide) step.template operator()<1>(i);
    for (; i < nn; ++i) {
        column[2 * i] = taps1(h, 0, m, coarse + i, -1) + taps1(g, 1, m, detail + i, 1);
        column[2 * i + 1] = taps1(h, 1, m, coarse + i, -1) + taps1(g, 0, m, detail + i, 1);
    }
}

}  // namespace MULTISCALE_LEVEL

#if MULTISCALE_ENTRIES
MULTISCALE_LEVEL_DECLARE(split_column)
MULTISCALE_LEVEL_DECLARE(merge_column)

void split_column(const double* source, double* column, int nn, const double* h, const double* g,
                  int m, double* scratch)
{
    MULTISCALE_AT_LEVEL(split_column)(source, column, nn, h, g, m, scratch);
}

void merge_column(double* column, int nn, const double* h, const double* g, int m, double* scratch)
{
    MULTISCALE_AT_LEVEL(merge_column)(column, nn, h, g, m, scratch);
}
#endif

}  // namespace kernels
