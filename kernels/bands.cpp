#include "kernels/bands.h"

#include <algorithm>

#include "kernels/levels.h"
#include "kernels/vec4.h"

namespace kernels {
namespace {

constexpr int kVectors = kBand / 4;

// p mod period, for any p.
int wrap(int p, int period) { return ((p % period) + period) % period; }

// The positions a band's lines carry on either side of their period, for m taps.
int band_pad(int m) { return std::max(m, 1); }

// Columns ahead whose rows a band asks for before it reads them: the hardware sees no pattern in
// runs of a few cache lines a column stride apart.
constexpr int kAhead = 8;

// Asks for rows first .. first + count - 1 (those below the block's end) of column c.
inline void prefetch(ConstStrided block, int c, int first, int count)
{
    const double* at = block.at + static_cast<std::ptrdiff_t>(c) * block.ld + first;
    for (int r = 0; r < count; r += 8) __builtin_prefetch(at + r);
    __builtin_prefetch(at + count - 1);
}

// Rows of the synthesis band rounded up to whole vectors.
int whole_vectors(int rows) { return (rows + 3) / 4 * 4; }

// Positions of a row filtered together: a band's lines for a chunk stay in the level-2 cache.
constexpr int kChunk = 256;

}  // namespace

#if MULTISCALE_ENTRIES
namespace {
std::size_t plane_size(int side) { return static_cast<std::size_t>(side) * (side + 8); }
}  // namespace

std::size_t coarse_planes(int n) { return plane_size(n / 2) + plane_size(n / 4); }

Strided coarse_plane(double* planes, int n, int side)
{
    int k = 0;
    while ((n >> k) > side) ++k;
    return {k % 2 == 1 ? planes : planes + plane_size(n / 2), side + 8};
}

std::size_t band_scratch(int m)
{
    const std::size_t pad = band_pad(m), taps = (std::max(m, 0) + 1) / 2;
    // Analysis: the even and odd rows of one column, and a chunk of the column-split band in two
    // halves.
    const std::size_t gather = 2 * (kBand + pad + 2);
    const std::size_t split = 2 * (kChunk + 2 * pad) * kBand;
    // Synthesis: a chunk of both halves of the band's rows, and one merged position.
    const std::size_t width = 2 * whole_vectors(kBand + static_cast<int>(taps));
    const std::size_t merge = (2 * (kChunk / 2 + 2 * pad) + 1) * width;
    return std::max(gather + split, merge);
}
#endif

// The band stages of this object's level (kernels/levels.h).
namespace MULTISCALE_LEVEL {

// Column c of the source splits into lo[b] = sum_t h[t] x[2 (i0 + b) + t] and
// hi[b] = sum_t g[t] x[2 (i0 + b) + 1 - t] (rows mod nn), b below kBand, from its rows split by
// parity: with base = 2 i0 - P, even[q] = x[base + 2q] and odd[q] = x[base + 2q + 1], tap t of
// lo meets even[P/2 + b + t/2] (t even) or odd[P/2 + b + (t-1)/2] (t odd), tap t of hi
// odd[P/2 + b - t/2] (t even) or even[P/2 + b - (t-1)/2] (t odd). The rows are split a chunk of
// outputs k at a time, from the columns 2k + 1 - t .. 2k + t that chunk reads (mod nn), kBand
// rows in vectors: low[k] = sum_t h[t] lo[2k + t], high[k] = sum_t g[t] lo[2k + 1 - t], and
// likewise from hi.
void split_band(ConstStrided source, int nn, int i0, const double* h, const double* g, int m,
                const Quadrants<Strided>& to, double* scratch)
{
    const int half = nn / 2, pad = band_pad(m);
    const int P = 2 * ((std::max(m, 1) - 1) / 2);
    const int base = 2 * i0 - P, pairs = P / 2 + kBand + std::max(m - 1, 0) / 2;
    double* even = scratch;
    double* odd = even + pairs;
    double* lo = odd + pairs;
    double* hi = lo + static_cast<std::ptrdiff_t>(kChunk + 2 * pad) * kBand;
    const bool inside = base >= 0 && base + 2 * pairs <= nn;
    const int start = wrap(base, nn);
    // Column c of the block into line p of lo and hi.
    const auto split_column = [&](int c, int p) {
        const double* x = source.at + static_cast<std::ptrdiff_t>(c) * source.ld;
        if (inside) {
            for (int q = 0; q < pairs; ++q) {
                even[q] = x[base + 2 * q];
                odd[q] = x[base + 2 * q + 1];
            }
        } else {
            // The rows wrap around the block: stepped one by one, no division per value.
            for (int q = 0, r = start; q < pairs; ++q) {
                even[q] = x[r];
                r = r + 1 == nn ? 0 : r + 1;
                odd[q] = x[r];
                r = r + 1 == nn ? 0 : r + 1;
            }
        }
        vec4 l[kVectors] = {}, d[kVectors] = {};
        for (int t = 0; t < m; ++t) {
            const double* from = (t % 2 == 0 ? even : odd) + P / 2 + t / 2;
            const vec4 tap = splat4(h[t]);
            for (int v = 0; v < kVectors; ++v) l[v] += tap * load4(from + 4 * v);
        }
        for (int t = 0; t < m; ++t) {
            const double* from = t % 2 == 0 ? odd + P / 2 - t / 2 : even + P / 2 - (t - 1) / 2;
            const vec4 tap = splat4(g[t]);
            for (int v = 0; v < kVectors; ++v) d[v] += tap * load4(from + 4 * v);
        }
        double* lo_at = lo + static_cast<std::ptrdiff_t>(p) * kBand;
        double* hi_at = hi + static_cast<std::ptrdiff_t>(p) * kBand;
        for (int v = 0; v < kVectors; ++v) {
            store4(lo_at + 4 * v, l[v]);
            store4(hi_at + 4 * v, d[v]);
        }
    };
    // Outputs k0 .. k0 + count - 1 of the rows of `from` (line p holding column 2 k0 - pad + p).
    const auto split_rows = [&](const double* from, int k0, int count, Strided first,
                                Strided second) {
        for (int k = k0; k < k0 + count; ++k) {
            vec4 a[kVectors] = {}, b[kVectors] = {};
            const double* at = from + static_cast<std::ptrdiff_t>(pad + 2 * (k - k0)) * kBand;
            for (int t = 0; t < m; ++t) {
                const vec4 tap = splat4(h[t]);
                for (int v = 0; v < kVectors; ++v) a[v] += tap * load4(at + t * kBand + 4 * v);
            }
            for (int t = 0; t < m; ++t) {
                const vec4 tap = splat4(g[t]);
                for (int v = 0; v < kVectors; ++v)
                    b[v] += tap * load4(at + (1 - t) * kBand + 4 * v);
            }
            double* to_a = first.at + static_cast<std::ptrdiff_t>(k) * first.ld;
            double* to_b = second.at + static_cast<std::ptrdiff_t>(k) * second.ld;
            for (int v = 0; v < kVectors; ++v) {
                store4(to_a + 4 * v, a[v]);
                store4(to_b + 4 * v, b[v]);
            }
        }
    };
    const auto band = [i0](Strided part) { return Strided{part.at + i0, part.ld}; };
    for (int k0 = 0; k0 < half; k0 += kChunk / 2) {
        const int count = std::min(kChunk / 2, half - k0);
        const int c0 = 2 * k0 - pad, lines = 2 * count + 2 * pad;
        for (int p = 0; p < lines; ++p) {
            prefetch(source, wrap(c0 + p + kAhead, nn), std::max(base, 0), 2 * pairs);
            split_column(wrap(c0 + p, nn), p);
        }
        // lo gives the low-pass rows (the coarse part and the one high-pass along the rows),
        // hi the high-pass rows.
        split_rows(lo, k0, count, band(to.coarse), band(to.along_rows));
        split_rows(hi, k0, count, band(to.down_columns), band(to.both));
    }
}

// Output rows 2i + e, i = i0 + b, of a column merge take uplo's taps h[2k + e] on coarse rows
// i - k and uphi's taps g[2k + 1 - e] on detail rows i + k (mod nn): coarse rows
// i0 - K + 1 .. i0 + kBand - 1 and detail rows i0 .. i0 + kBand + K - 2, K = (m + 1) / 2. Those
// rows are gathered from the columns of the 2nn x 2nn block (coarse rows first, then detail
// rows, `width` values per column), a chunk of positions of the coarse and the detail half at a
// time; each merged position along the rows (uplo + uphi, in vectors across the gathered rows)
// is merged at once down its column (uplo + uphi, in vectors across b) into its 2 kBand outputs,
// stored interleaved.
void merge_band(const Quadrants<ConstStrided>& from, int nn, int i0, const double* h,
                const double* g, int m, Strided out, ConstStrided entries, double* scratch)
{
    const int pad = band_pad(m), K = (std::max(m, 0) + 1) / 2;
    const int shift = K > 0 ? K - 1 : 0;
    const int rows = kBand + shift, stride = whole_vectors(rows);
    const int width = 2 * stride;
    const std::ptrdiff_t lines = static_cast<std::ptrdiff_t>(kChunk / 2 + 2 * pad) * width;
    double* coarse = scratch;         // positions of the coarse half (columns 0 .. nn-1)
    double* detail = coarse + lines;  // positions of the detail half (columns nn .. 2nn-1)
    double* merged = detail + lines;  // one merged position
    const int first = i0 - shift;
    const bool inside = first >= 0 && i0 + rows <= nn;
    const int top_start = wrap(first, nn);
    // Column c of the block into `to`.
    const auto column = [](ConstStrided part, int c) {
        return part.at + static_cast<std::ptrdiff_t>(c) * part.ld;
    };
    const auto gather = [&](int c, double* to) {
        const double* top = c < nn ? column(from.coarse, c) : column(from.along_rows, c - nn);
        const double* bottom = c < nn ? column(from.down_columns, c) : column(from.both, c - nn);
        if (inside) {
            std::copy_n(top + first, rows, to);
            std::copy_n(bottom + i0, rows, to + stride);
        } else {
            // The rows wrap around the block: stepped one by one, no division per value.
            for (int r = 0, t = top_start, b = i0; r < rows; ++r) {
                to[r] = top[t];
                to[stride + r] = bottom[b];
                t = t + 1 == nn ? 0 : t + 1;
                b = b + 1 == nn ? 0 : b + 1;
            }
        }
        std::fill(to + rows, to + stride, 0.0);
        std::fill(to + stride + rows, to + width, 0.0);
    };
    for (int p0 = 0; p0 < nn; p0 += kChunk / 2) {
        const int count = std::min(kChunk / 2, nn - p0);
        // Line q holds position p0 - pad + q of either half.
        for (int q = 0; q < count + 2 * pad; ++q) {
            const int position = wrap(p0 - pad + q, nn), ahead = wrap(position + kAhead, nn);
            prefetch(from.coarse, ahead, std::max(first, 0), rows);
            prefetch(from.down_columns, ahead, i0, rows);
            prefetch(from.along_rows, ahead, std::max(first, 0), rows);
            prefetch(from.both, ahead, i0, rows);
            gather(position, coarse + static_cast<std::ptrdiff_t>(q) * width);
            gather(nn + position, detail + static_cast<std::ptrdiff_t>(q) * width);
        }
        for (int i = p0; i < p0 + count; ++i) {
            const double* a_at = coarse + static_cast<std::ptrdiff_t>(pad + i - p0) * width;
            const double* d_at = detail + static_cast<std::ptrdiff_t>(pad + i - p0) * width;
            for (int e = 0; e < 2; ++e) {
                // Along the row: merged = (sum_k h[2k + e] coarse[i - k]) +
                // (sum_k g[2k + 1 - e] detail[i + k]).
                for (int w = 0; w < width; w += 4) {
                    vec4 u = {}, v = {};
                    for (int k = 0; 2 * k + e < m; ++k)
                        u += splat4(h[2 * k + e]) * load4(a_at - k * width + w);
                    for (int k = 0; 2 * k + 1 - e < m; ++k)
                        v += splat4(g[2 * k + 1 - e]) * load4(d_at + k * width + w);
                    store4(merged + w, u + v);
                }
                // Down the column: output 2(i0 + b) + f = (sum_k h[2k + f] merged coarse row
                // b - k + K - 1) + (sum_k g[2k + 1 - f] merged detail row b + k).
                const double* a = merged + shift;
                const double* d = merged + stride;
                vec4 ue[kVectors] = {}, uo[kVectors] = {}, ve[kVectors] = {}, vo[kVectors] = {};
                for (int k = 0; 2 * k < m; ++k) {
                    const vec4 tap = splat4(h[2 * k]);
                    for (int q = 0; q < kVectors; ++q) ue[q] += tap * load4(a + 4 * q - k);
                }
                for (int k = 0; 2 * k + 1 < m; ++k) {
                    const vec4 tap = splat4(h[2 * k + 1]);
                    for (int q = 0; q < kVectors; ++q) uo[q] += tap * load4(a + 4 * q - k);
                }
                for (int k = 0; 2 * k + 1 < m; ++k) {
                    const vec4 tap = splat4(g[2 * k + 1]);
                    for (int q = 0; q < kVectors; ++q) ve[q] += tap * load4(d + 4 * q + k);
                }
                for (int k = 0; 2 * k < m; ++k) {
                    const vec4 tap = splat4(g[2 * k]);
                    for (int q = 0; q < kVectors; ++q) vo[q] += tap * load4(d + 4 * q + k);
                }
                double* to = out.at + static_cast<std::ptrdiff_t>(2 * i + e) * out.ld + 2 * i0;
                if (entries.at == nullptr) {
                    for (int q = 0; q < kVectors; ++q) {
                        const vec4 even = ue[q] + ve[q], odd = uo[q] + vo[q];
                        store4(to + 8 * q, __builtin_shufflevector(even, odd, 0, 4, 1, 5));
                        store4(to + 8 * q + 4, __builtin_shufflevector(even, odd, 2, 6, 3, 7));
                    }
                    continue;
                }
                const double* own =
                    entries.at + static_cast<std::ptrdiff_t>(2 * i + e) * entries.ld + 2 * i0;
                for (int q = 0; q < kVectors; ++q) {
                    const vec4 u0 = __builtin_shufflevector(ue[q], uo[q], 0, 4, 1, 5);
                    const vec4 u1 = __builtin_shufflevector(ue[q], uo[q], 2, 6, 3, 7);
                    const vec4 v0 = __builtin_shufflevector(ve[q], vo[q], 0, 4, 1, 5);
                    const vec4 v1 = __builtin_shufflevector(ve[q], vo[q], 2, 6, 3, 7);
                    store4(to + 8 * q, (load4(own + 8 * q) + u0) + v0);
                    store4(to + 8 * q + 4, (load4(own + 8 * q + 4) + u1) + v1);
                }
            }
        }
    }
}

}  // namespace MULTISCALE_LEVEL

#if MULTISCALE_ENTRIES
MULTISCALE_LEVEL_DECLARE(split_band)
MULTISCALE_LEVEL_DECLARE(merge_band)

void split_band(ConstStrided source, int nn, int i0, const double* h, const double* g, int m,
                const Quadrants<Strided>& to, double* scratch)
{
    MULTISCALE_AT_LEVEL(split_band)(source, nn, i0, h, g, m, to, scratch);
}

void merge_band(const Quadrants<ConstStrided>& from, int nn, int i0, const double* h,
                const double* g, int m, Strided out, ConstStrided entries, double* scratch)
{
    MULTISCALE_AT_LEVEL(merge_band)(from, nn, i0, h, g, m, out, entries, scratch);
}
#endif

}  // namespace kernels
