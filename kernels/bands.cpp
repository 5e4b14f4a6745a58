#include "kernels/bands.h"

#include <algorithm>

#include "kernels/arrays.h"
#include "kernels/levels.h"
#include "kernels/parallel.h"
#include "kernels/wide.h"

namespace kernels {
namespace {

constexpr int kVectors = kBand / kWide;

// p mod period, for any p.
int wrap(int p, int period) { return ((p % period) + period) % period; }

// Offsets (from 2i) of the rows a band's analysis reads, the lowest and the highest over both
// filters: lo[i] reads 2i + low_at + t, hi[i] reads 2i + 1 + high_at - t.
struct Reach {
    int lowest, highest;
};
Reach analysis_reach(const BandTaps& f)
{
    Reach r{0, 0};
    bool any = false;
    const auto take = [&](int a, int b) {
        r = any ? Reach{std::min(r.lowest, a), std::max(r.highest, b)} : Reach{a, b};
        any = true;
    };
    if (f.m_low > 0) take(f.low_at, f.low_at + f.m_low - 1);
    if (f.m_high > 0) take(2 - f.m_high + f.high_at, 1 + f.high_at);
    return r;
}

// One output parity e of a synthesis filter: taps first + 2k, k < count, on values
// index + shift - k (coarse, toward) or index + shift + k (detail).
struct Parity {
    int first, count, shift;
};
Parity coarse_parity(const BandTaps& f, int e)
{
    const int first = ((e + f.low_at) % 2 + 2) % 2;
    return {first, f.m_low > first ? (f.m_low - first + 1) / 2 : 0, (e + f.low_at - first) / 2};
}
Parity detail_parity(const BandTaps& f, int e)
{
    const int first = ((e + f.high_at) % 2 + 2) % 2;
    return {first, f.m_high > first ? (f.m_high - first + 1) / 2 : 0, (e + first - f.high_at) / 2};
}

// Columns ahead whose rows a band asks for before it reads them: the hardware sees no pattern in
// runs of a few cache lines a column stride apart.
constexpr int kAhead = 8;
// Read across, the rows of kAcross columns come in at once, a line of each row (the source's
// pages change once per row rather than once per value), each row's line kAheadAcross groups on
// asked for.
constexpr int kAcross = 8;
constexpr int kAheadAcross = 24;

// Asks for rows first .. first + count - 1 (those below the block's end) of column c.
inline void prefetch(ConstStrided block, int c, int first, int count)
{
    const double* at = block.at + static_cast<std::ptrdiff_t>(c) * block.ld + first;
    for (int r = 0; r < count; r += 8) __builtin_prefetch(at + r);
    __builtin_prefetch(at + count - 1);
}

// Rows of the synthesis band rounded up to whole vectors.
int whole_vectors(int rows) { return (rows + kWide - 1) / kWide * kWide; }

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
    // Bounds for filters of up to m taps placed at most m rows off (BandTaps).
    const std::size_t reach = 2 * static_cast<std::size_t>(std::max(m, 0)) + 4;
    // Analysis: the even and odd rows of one column, and a chunk of the column-split band in two
    // halves.
    const std::size_t gather = 2 * (kBand + reach + 2) * (1 + kAcross);
    const std::size_t split = 2 * (kChunk + 2 * reach) * kBand;
    // Synthesis: a chunk of both halves of the band's rows, and one merged position.
    const std::size_t width = 2 * (kBand + reach + 4);
    const std::size_t merge = (2 * (kChunk / 2 + 2 * reach) + 1) * width;
    return std::max(gather + split, merge);
}
#endif

// The band stages of this object's level (kernels/levels.h).
namespace MULTISCALE_LEVEL {

// Column c of the source splits into lo[b] = sum_t low[t] x[2 (i0 + b) + low_at + t] and
// hi[b] = sum_t high[t] x[2 (i0 + b) + 1 + high_at - t] (rows mod nn), b below kBand, from its
// rows split by parity: with base = 2 i0 + L0 (L0 even, at most every offset), even[q] =
// x[base + 2q] and odd[q] = x[base + 2q + 1], so the row at offset o of 2 (i0 + b) is
// (o - L0 even ? even : odd)[(o - L0) / 2 + b]. The rows are split a chunk of outputs k at a
// time, from the columns of the band that chunk reads (mod nn), kBand rows in vectors:
// low[k] = sum_t low[t] lo[2k + low_at + t], high[k] = sum_t high[t] lo[2k + 1 + high_at - t],
// and likewise from hi.
void split_band(ConstStrided source, int nn, int i0, const BandTaps& f,
                const Quadrants<Strided>& to, double* scratch)
{
    const int half = nn / 2;
    const Reach reach = analysis_reach(f);
    const int L0 = reach.lowest >= 0 ? reach.lowest / 2 * 2 : -((1 - reach.lowest) / 2) * 2;
    const int pad = std::max(-reach.lowest, reach.highest) + 2;
    const int base = 2 * i0 + L0, pairs = (2 * (kBand - 1) + reach.highest - L0) / 2 + 1;
    double* even = scratch;
    double* odd = even + pairs;
    double* lo = odd + pairs;
    double* hi = lo + static_cast<std::ptrdiff_t>(kChunk + 2 * pad) * kBand;
    const bool inside = base >= 0 && base + 2 * pairs <= nn;
    const int start = wrap(base, nn);
    const auto row = [&](int offset) {
        const int o = offset - L0;
        return (o % 2 == 0 ? even : odd) + o / 2;
    };
    const std::ptrdiff_t step = source.step;
    double* across = hi + static_cast<std::ptrdiff_t>(kChunk + 2 * pad) * kBand;
    int across_from = -1;  // the first of the kAcross columns in `across`, each 2 pairs rows
    // Column c of the block into line p of lo and hi.
    const auto split_column = [&](int c, int p) {
        const double* x = source.at + static_cast<std::ptrdiff_t>(c) * source.ld;
        if (step != 1) {
            const int first = c / kAcross * kAcross;
            if (first != across_from) {
                for (int q = 0, r = start; q < 2 * pairs; ++q, r = r + 1 == nn ? 0 : r + 1) {
                    const double* line = source.at + r * step + first;
                    __builtin_prefetch(line + kAheadAcross * kAcross);
                    for (int e = 0; e < kAcross; ++e) across[q + e * 2 * pairs] = line[e];
                }
                across_from = first;
            }
            const double* own = across + (c - first) * 2 * pairs;
            for (int q = 0; q < pairs; ++q) {
                even[q] = own[2 * q];
                odd[q] = own[2 * q + 1];
            }
        } else if (inside) {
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
        wide l[kVectors] = {}, d[kVectors] = {};
        for (int t = 0; t < f.m_low; ++t) {
            const double* from = row(f.low_at + t);
            const wide tap = splat_wide(f.low[t]);
            for (int v = 0; v < kVectors; ++v) l[v] += tap * load_wide(from + kWide * v);
        }
        for (int t = 0; t < f.m_high; ++t) {
            const double* from = row(1 + f.high_at - t);
            const wide tap = splat_wide(f.high[t]);
            for (int v = 0; v < kVectors; ++v) d[v] += tap * load_wide(from + kWide * v);
        }
        double* lo_at = lo + static_cast<std::ptrdiff_t>(p) * kBand;
        double* hi_at = hi + static_cast<std::ptrdiff_t>(p) * kBand;
        for (int v = 0; v < kVectors; ++v) {
            store_wide(lo_at + kWide * v, l[v]);
            store_wide(hi_at + kWide * v, d[v]);
        }
    };
    // Outputs k0 .. k0 + count - 1 of the rows of `from` (line p holding column 2 k0 - pad + p).
    const auto split_rows = [&](const double* from, int k0, int count, Strided first,
                                Strided second) {
        for (int k = k0; k < k0 + count; ++k) {
            wide a[kVectors] = {}, b[kVectors] = {};
            const double* at = from + static_cast<std::ptrdiff_t>(pad + 2 * (k - k0)) * kBand;
            for (int t = 0; t < f.m_low; ++t) {
                const wide tap = splat_wide(f.low[t]);
                const double* line = at + static_cast<std::ptrdiff_t>(f.low_at + t) * kBand;
                for (int v = 0; v < kVectors; ++v) a[v] += tap * load_wide(line + kWide * v);
            }
            for (int t = 0; t < f.m_high; ++t) {
                const wide tap = splat_wide(f.high[t]);
                const double* line = at + static_cast<std::ptrdiff_t>(1 + f.high_at - t) * kBand;
                for (int v = 0; v < kVectors; ++v) b[v] += tap * load_wide(line + kWide * v);
            }
            double* to_a = first.at + static_cast<std::ptrdiff_t>(k) * first.ld;
            double* to_b = second.at + static_cast<std::ptrdiff_t>(k) * second.ld;
            for (int v = 0; v < kVectors; ++v) {
                store_wide(to_a + kWide * v, a[v]);
                store_wide(to_b + kWide * v, b[v]);
            }
        }
    };
    const auto band = [i0](Strided part) { return Strided{part.at + i0, part.ld}; };
    for (int k0 = 0; k0 < half; k0 += kChunk / 2) {
        const int count = std::min(kChunk / 2, half - k0);
        const int c0 = 2 * k0 - pad, lines = 2 * count + 2 * pad;
        for (int p = 0; p < lines; ++p) {
            if (step == 1)
                prefetch(source, wrap(c0 + p + kAhead, nn), std::max(base, 0), 2 * pairs);
            split_column(wrap(c0 + p, nn), p);
        }
        // lo gives the low-pass rows (the coarse part and the one high-pass along the rows),
        // hi the high-pass rows.
        split_rows(lo, k0, count, band(to.coarse), band(to.along_rows));
        split_rows(hi, k0, count, band(to.down_columns), band(to.both));
    }
}

// Output 2i + e of a merge takes the coarse filter's taps of one parity on coarse values
// i + shift - k and the detail filter's on detail values i + shift + k (coarse_parity,
// detail_parity). Down the columns, the band's outputs 2 (i0 + b) + e read coarse rows
// i0 + cmin .. i0 + kBand - 1 + cmax and detail rows i0 + dmin .. i0 + kBand - 1 + dmax; those
// rows are gathered from the columns of the 2nn x 2nn block (coarse rows first, then detail
// rows, `width` values per column), a chunk of positions of the coarse and the detail half at a
// time; each merged position along the rows (coarse + detail part, in vectors across the
// gathered rows) is merged at once down its column (likewise, in vectors across b) into its
// 2 kBand outputs, stored interleaved.
void merge_band(const Quadrants<ConstStrided>& from, int nn, int i0, const BandTaps& f, Strided out,
                ConstStrided entries, double* scratch, const Shrunk& shrunk)
{
    const Parity coarse_of[2] = {coarse_parity(f, 0), coarse_parity(f, 1)};
    const Parity detail_of[2] = {detail_parity(f, 0), detail_parity(f, 1)};
    int cmin = 0, cmax = 0, dmin = 0, dmax = 0;
    for (int e = 0; e < 2; ++e) {
        if (coarse_of[e].count > 0) {
            cmin = std::min(cmin, coarse_of[e].shift - coarse_of[e].count + 1);
            cmax = std::max(cmax, coarse_of[e].shift);
        }
        if (detail_of[e].count > 0) {
            dmin = std::min(dmin, detail_of[e].shift);
            dmax = std::max(dmax, detail_of[e].shift + detail_of[e].count - 1);
        }
    }
    const int pad = std::max({-cmin, cmax, -dmin, dmax}) + 1;
    const int top_rows = kBand + cmax - cmin, bottom_rows = kBand + dmax - dmin;
    const int stride = whole_vectors(top_rows), width = stride + whole_vectors(bottom_rows);
    const std::ptrdiff_t lines = static_cast<std::ptrdiff_t>(kChunk / 2 + 2 * pad) * width;
    double* coarse = scratch;         // positions of the coarse half (columns 0 .. nn-1)
    double* detail = coarse + lines;  // positions of the detail half (columns nn .. 2nn-1)
    double* merged = detail + lines;  // one merged position
    const int top_first = i0 + cmin, bottom_first = i0 + dmin;
    const bool inside = top_first >= 0 && top_first + top_rows <= nn && bottom_first >= 0 &&
                        bottom_first + bottom_rows <= nn;
    const int top_start = wrap(top_first, nn), bottom_start = wrap(bottom_first, nn);
    const auto column = [](ConstStrided part, int c) {
        return part.at + static_cast<std::ptrdiff_t>(c) * part.ld;
    };
    // Column c of the block into `to`.
    const auto gather = [&](int c, double* to) {
        const double* top = c < nn ? column(from.coarse, c) : column(from.along_rows, c - nn);
        const double* bottom = c < nn ? column(from.down_columns, c) : column(from.both, c - nn);
        if (inside) {
            std::copy_n(top + top_first, top_rows, to);
            std::copy_n(bottom + bottom_first, bottom_rows, to + stride);
        } else {
            // The rows wrap around the block: stepped one by one, no division per value.
            for (int r = 0, t = top_start; r < top_rows; ++r) {
                to[r] = top[t];
                t = t + 1 == nn ? 0 : t + 1;
            }
            for (int r = 0, b = bottom_start; r < bottom_rows; ++r) {
                to[stride + r] = bottom[b];
                b = b + 1 == nn ? 0 : b + 1;
            }
        }
        if (shrunk.rule != nullptr) {
            if (c >= nn) shrunk.rule(to, top_rows, shrunk.t + 1, 1, to);
            shrunk.rule(to + stride, bottom_rows, shrunk.t + (c < nn ? 0 : 2), 1, to + stride);
        }
        std::fill(to + top_rows, to + stride, 0.0);
        std::fill(to + stride + bottom_rows, to + width, 0.0);
    };
    for (int p0 = 0; p0 < nn; p0 += kChunk / 2) {
        const int count = std::min(kChunk / 2, nn - p0);
        // Line q holds position p0 - pad + q of either half.
        for (int q = 0; q < count + 2 * pad; ++q) {
            const int position = wrap(p0 - pad + q, nn), ahead = wrap(position + kAhead, nn);
            prefetch(from.coarse, ahead, top_start, top_rows);
            prefetch(from.down_columns, ahead, bottom_start, bottom_rows);
            prefetch(from.along_rows, ahead, top_start, top_rows);
            prefetch(from.both, ahead, bottom_start, bottom_rows);
            gather(position, coarse + static_cast<std::ptrdiff_t>(q) * width);
            gather(nn + position, detail + static_cast<std::ptrdiff_t>(q) * width);
        }
        for (int i = p0; i < p0 + count; ++i) {
            const double* a_at = coarse + static_cast<std::ptrdiff_t>(pad + i - p0) * width;
            const double* d_at = detail + static_cast<std::ptrdiff_t>(pad + i - p0) * width;
            for (int e = 0; e < 2; ++e) {
                // Along the row: merged = coarse part + detail part of position 2i + e.
                const Parity u = coarse_of[e], v = detail_of[e];
                for (int w = 0; w < width; w += kWide) {
                    wide su = {}, sv = {};
                    for (int k = 0; k < u.count; ++k)
                        su +=
                            splat_wide(f.low[u.first + 2 * k]) *
                            load_wide(a_at + static_cast<std::ptrdiff_t>(u.shift - k) * width + w);
                    for (int k = 0; k < v.count; ++k)
                        sv +=
                            splat_wide(f.high[v.first + 2 * k]) *
                            load_wide(d_at + static_cast<std::ptrdiff_t>(v.shift + k) * width + w);
                    store_wide(merged + w, su + sv);
                }
                // Down the column: outputs 2 (i0 + b) + g, g = 0 and 1, each the coarse part
                // plus the detail part (added to the entry first when there is one).
                wide ue[kVectors] = {}, uo[kVectors] = {}, ve[kVectors] = {}, vo[kVectors] = {};
                const auto column_part = [&](const double* taps, const Parity& of,
                                             const double* values, int step, wide* acc) {
                    for (int k = 0; k < of.count; ++k) {
                        const wide tap = splat_wide(taps[of.first + 2 * k]);
                        const double* at = values + step * k;
                        for (int q = 0; q < kVectors; ++q)
                            acc[q] += tap * load_wide(at + kWide * q);
                    }
                };
                column_part(f.low, coarse_of[0], merged + (coarse_of[0].shift - cmin), -1, ue);
                column_part(f.low, coarse_of[1], merged + (coarse_of[1].shift - cmin), -1, uo);
                column_part(f.high, detail_of[0], merged + stride + (detail_of[0].shift - dmin), 1,
                            ve);
                column_part(f.high, detail_of[1], merged + stride + (detail_of[1].shift - dmin), 1,
                            vo);
                double* to = out.at + static_cast<std::ptrdiff_t>(2 * i + e) * out.ld + 2 * i0;
                if (entries.at == nullptr) {
                    for (int q = 0; q < kVectors; ++q) {
                        const wide even = ue[q] + ve[q], odd = uo[q] + vo[q];
                        store_wide(to + 2 * kWide * q, zip_low(even, odd));
                        store_wide(to + 2 * kWide * q + kWide, zip_high(even, odd));
                    }
                    continue;
                }
                const double* own =
                    entries.at + static_cast<std::ptrdiff_t>(2 * i + e) * entries.ld + 2 * i0;
                for (int q = 0; q < kVectors; ++q) {
                    const wide u0 = zip_low(ue[q], uo[q]), u1 = zip_high(ue[q], uo[q]);
                    const wide v0 = zip_low(ve[q], vo[q]), v1 = zip_high(ve[q], vo[q]);
                    const double* own_at = own + 2 * kWide * q;
                    store_wide(to + 2 * kWide * q, (load_wide(own_at) + u0) + v0);
                    store_wide(to + 2 * kWide * q + kWide, (load_wide(own_at + kWide) + u1) + v1);
                }
            }
        }
    }
}

}  // namespace MULTISCALE_LEVEL

#if MULTISCALE_ENTRIES
MULTISCALE_LEVEL_DECLARE(split_band)
MULTISCALE_LEVEL_DECLARE(merge_band)

int split_levels(const double* x, int n, int J, int last, int from, const BandTaps& f, double* wc,
                 double* scratch, bool across)
{
    if (!banded(n, from) || J - 1 < last) return 0;
    const int m = std::max({f.m_low, f.m_high, 0});
    double* own = scratch + coarse_planes(n);
    const int workers = workers_for(n / (2 * kBand), static_cast<double>(n) * n * (m + 1));
    const WorkerScratch more(workers, band_scratch(m));
    // Each level from the image (or the coarse plane the level before left) to the details in
    // wc and the coarse block in the other plane, or in wc when the next level does not run in
    // bands.
    ConstStrided source = across ? ConstStrided{x, 1, n} : ConstStrided{x, n};
    int nn = n;
    for (int j = J - 1; j >= last && banded(nn, from); --j, nn /= 2) {
        const bool next = j - 1 >= last && banded(nn / 2, from);
        const Strided low = next ? coarse_plane(scratch, n, nn / 2) : Strided{wc, n};
        const int half = nn / 2, bands = nn / (2 * kBand);
        const Quadrants<Strided> to{low,
                                    {wc + half, n},
                                    {wc + static_cast<std::ptrdiff_t>(half) * n, n},
                                    {wc + half + static_cast<std::ptrdiff_t>(half) * n, n}};
        run_pieces(bands, std::min(workers, bands), [&](int worker, int band) {
            split_band(source, nn, band * kBand, f, to, more.of(worker, own));
        });
        source = {low.at, low.ld};
    }
    return nn;
}

void merge_levels(ConstStrided low, int nn, int n, const BandTaps& f, const double* wc, double* x,
                  double* scratch, const Shrunk& shrunk)
{
    const int m = std::max({f.m_low, f.m_high, 0});
    double* own = scratch + coarse_planes(n);
    // The last level writes x: a coarse block there moves to a plane first.
    if (low.at == x) {
        const Strided to = coarse_plane(scratch, n, nn);
        for (int c = 0; c < nn; ++c)
            copydouble(x + static_cast<std::ptrdiff_t>(c) * n,
                       to.at + static_cast<std::ptrdiff_t>(c) * to.ld, nn);
        low = {to.at, to.ld};
    }
    const int workers = workers_for(n / (2 * kBand), static_cast<double>(n) * n * (m + 1));
    const WorkerScratch more(workers, band_scratch(m));
    for (; nn < n; nn *= 2) {
        const Strided out = 2 * nn == n ? Strided{x, n} : coarse_plane(scratch, n, 2 * nn);
        const int bands = nn / kBand;
        const std::ptrdiff_t below = static_cast<std::ptrdiff_t>(nn) * n;
        const Quadrants<ConstStrided> from{
            low, {wc + nn, n}, {wc + below, n}, {wc + nn + below, n}};
        int j = 0;
        while ((1 << j) < nn) ++j;
        const Shrunk level{shrunk.rule, shrunk.rule != nullptr ? shrunk.t + 3 * j : nullptr};
        run_pieces(bands, std::min(workers, bands), [&](int worker, int band) {
            merge_band(from, nn, band * kBand, f, out, {nullptr, 0}, more.of(worker, own), level);
        });
        low = {out.at, out.ld};
    }
}

void split_band(ConstStrided source, int nn, int i0, const BandTaps& f,
                const Quadrants<Strided>& to, double* scratch)
{
    MULTISCALE_AT_LEVEL(split_band)(source, nn, i0, f, to, scratch);
}

void merge_band(const Quadrants<ConstStrided>& from, int nn, int i0, const BandTaps& f, Strided out,
                ConstStrided entries, double* scratch, const Shrunk& shrunk)
{
    MULTISCALE_AT_LEVEL(merge_band)(from, nn, i0, f, out, entries, scratch, shrunk);
}
#endif

}  // namespace kernels
