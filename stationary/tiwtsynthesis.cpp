#include <cstddef>

#include "kernels/arrays.h"
#include "kernels/filters.h"
#include "kernels/lanes.h"
#include "stationary/translation_invariant.h"

namespace stationary {
namespace {

using kernels::kLanes;

// Block i of b values becomes 0.5 (uplo(c0) + lshift(uplo(c1)) + uphi(d0) + lshift(uphi(d1))),
// added in this order, from its coarse halves c0, c1 in out and its detail halves d0, d1 in the
// table. The coarse halves live in the rows being rebuilt, so they are copied out first; the
// details are read from the table in place.
void merge_block(double* out, const double* detail, int i, int b, const double* hpf,
                 const double* lpf, int m, double* scratch, int n)
{
    const int hb = b / 2;
    double* back = scratch;
    double* up = scratch + n;
    double* coarse0 = scratch + 4 * static_cast<std::ptrdiff_t>(n);
    double* coarse1 = scratch + 5 * static_cast<std::ptrdiff_t>(n);
    double* rows = out + i * b;
    kernels::copydouble(rows, coarse0, hb);
    kernels::copydouble(rows + hb, coarse1, hb);
    kernels::uplo(coarse0, hb, lpf, m, up);
    kernels::copydouble(up, rows, b);
    kernels::uplo(coarse1, hb, lpf, m, up);
    lshift(up, back, b);
    kernels::copyadd(back, rows, b);
    kernels::uphi(detail + i * b, hb, hpf, m, up);
    kernels::copyadd(up, rows, b);
    kernels::uphi(detail + i * b + hb, hb, hpf, m, up);
    lshift(up, back, b);
    kernels::copyadd(back, rows, b);
    half(rows, b);
}

// sum[k] += part[k + shift], positions taken mod b, for every lane: b positions.
void add_lanes(const double* part, int b, int shift, double* sum)
{
    for (int k = 0; k < b; ++k) {
        const double* p = part + kLanes * (k + shift < b ? k + shift : k + shift - b);
        for (int lane = 0; lane < kLanes; ++lane) sum[kLanes * k + lane] += p[lane];
    }
}

// The same for blocks i .. i+7 at once, in lanes: 32 b values of scratch.
void merge_eight(double* out, const double* detail, int i, int b, const double* hpf,
                 const double* lpf, int m, double* scratch)
{
    const int hb = b / 2;
    double* halves[4] = {scratch, scratch + 4 * b, scratch + 8 * b, scratch + 12 * b};
    double* sum = scratch + 16 * b;
    double* up = scratch + 24 * b;
    const double* const sources[4] = {out, out, detail, detail};
    for (int k = 0; k < 4; ++k) {
        const double* in[kLanes];
        for (int lane = 0; lane < kLanes; ++lane) in[lane] = sources[k] + (i + lane) * b + (k % 2) * hb;
        kernels::gather_lanes(in, hb, halves[k]);
    }
    kernels::uplo_lanes(halves[0], hb, lpf, m, sum);
    kernels::uplo_lanes(halves[1], hb, lpf, m, up);
    add_lanes(up, b, 1, sum);
    kernels::uphi_lanes(halves[2], hb, hpf, m, up);
    add_lanes(up, b, 0, sum);
    kernels::uphi_lanes(halves[3], hb, hpf, m, up);
    add_lanes(up, b, 1, sum);
    for (int k = 0; k < kLanes * b; ++k) sum[k] = 0.5 * sum[k];
    double* rows[kLanes];
    for (int lane = 0; lane < kLanes; ++lane) rows[lane] = out + (i + lane) * b;
    kernels::scatter_lanes(sum, b, rows);
}

}  // namespace

void lshift(const double* src, double* dst, int w)
{
    for (int k = 0; k < w - 1; ++k) dst[k] = src[k + 1];
    dst[w - 1] = src[0];
}

void half(double* x, int w)
{
    for (int k = 0; k < w; ++k) x[k] = 0.5 * x[k];
}

void tiwtsynthesis(double* out, int n, int D, const double* hpf, const double* lpf, int m,
                   const double* table, double* scratch)
{
    kernels::copydouble(table, out, n);
    if (D < 1) return;
    for (int l = D, blocks = 1 << (D - 1), b = n >> (D - 1); l >= 1; --l, blocks /= 2, b *= 2) {
        const double* detail = table + static_cast<std::ptrdiff_t>(l) * n;
        // Eight or more blocks (so b <= n/8) go through the lanes; the last stages block by block.
        if (blocks >= kLanes) {
            for (int i = 0; i < blocks; i += kLanes) merge_eight(out, detail, i, b, hpf, lpf, m, scratch);
        } else {
            for (int i = 0; i < blocks; ++i) merge_block(out, detail, i, b, hpf, lpf, m, scratch, n);
        }
    }
}

}  // namespace stationary
