// Declared here: cosine_type4_serial (dct4.cpp); the steps, defined here.
//
// The steps of the DCT-IV of kernels/dct4.h, shared by its serial route (dct4.cpp) and its route
// over several threads (dct4_shared.cpp). Each translation unit keeps its own copy, of internal
// linkage, so that each is compiled on its own.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

#include "kernels/sine_kernels.h"
#include "kernels/sines.h"
#include "kernels/wide.h"  // transpose8

// The DCT-IV of n values is a complex FFT of N = n/2 points between two twiddles: with
// z_k = (x[2k] + i x[n-1-2k]) s exp(-i pi (4k + 1) / (4n)), s = sqrt(2/n), and Z its FFT,
// u_m = Z_m exp(-i pi m / n) gives dst[2m] = Re u_m and dst[n-1-2m] = -Im u_m. The FFT is
// radix 2 by decimation in time on the bit-reversed points: stage h (h = 1, 2, .., N/2) pairs
// points p and p + h (p mod 2h < h) with twiddle w(p mod h, 2h), w(c, m) = exp(-2 pi i c / m),
// each butterfly t = w b; b = a - t; a = a + t. Every butterfly of a stage is independent of the
// others, so any schedule that runs each one after the two that feed it gives the same bits: the
// first three stages run as the points are placed, the middle ones in cache blocks and tiles, the
// last together with the post-twiddle. Every twiddle is made from its own angle, reduced to the
// first octant, so none is more than about an ulp off, and the scale rides on the pre-twiddle so
// that the sums grow only as far as the result.

namespace kernels::MULTISCALE_LEVEL {

// The transforms on one thread (dct4.cpp).
void cosine_type4_serial(const double* src, double* dst, double* work, int n);
void cosine_type4_serial(const double* src, double* dst, double* work, const double* tables, int n);
// The transform over threads where it is long enough (dct4_shared.cpp).
void cosine_type4(const double* src, double* dst, double* work, const double* tables, int n);

namespace {

// vec8 (kernels/wide.h): eight doubles side by side, each lane plain IEEE double arithmetic, so
// every level gives the same bits.
constexpr std::size_t kLanes = 8;

inline vec8 load8(const double* p)
{
    vec8 v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

inline void store8(double* p, vec8 v) { std::memcpy(p, &v, sizeof v); }

inline vec8 reversed8(vec8 x) { return __builtin_shufflevector(x, x, 7, 6, 5, 4, 3, 2, 1, 0); }

// How the steps run their independent pieces, which touch disjoint points: share(count, piece)
// calls piece(i) once for each i = 0 .. count-1. InOrder calls them one after the other on this
// thread (the serial route); the route over several threads hands them to its workers.
struct InOrder {
    template <class Piece>
    void operator()(int count, const Piece& piece) const
    {
        for (int i = 0; i < count; ++i) piece(i);
    }
};

// Items 0 .. items-1 shared out in runs of `per`: range(begin, end) for each run, in order.
template <class Share, class Range>
void share_runs(const Share& share, std::size_t items, std::size_t per, const Range& range)
{
    const int runs = static_cast<int>((items + per - 1) / per);
    share(runs, [&](int run) {
        const std::size_t begin = static_cast<std::size_t>(run) * per;
        range(begin, std::min(items, begin + per));
    });
}

// 2 pi, correctly rounded.
constexpr double kTwoPi = 6.283185307179586;

struct Complex {
    double re, im;
};

// w(c, m) = exp(-2 pi i c / m) for 0 <= c < m/2, m a power of two: the fraction f = c/m (exact)
// is taken to g in [0, 1/8] by the symmetries of the octants, whose sine and cosine give the
// parts; w(c, m) = w(2c, 2m) bit for bit.
inline Complex twiddle(std::size_t c, std::size_t m)
{
    const double f = static_cast<double>(c) / static_cast<double>(m);
    if (f <= 0.125) {
        const SineCosine t = sine_cosine(kTwoPi * f);
        return {t.cosine, -t.sine};
    }
    if (f <= 0.25) {
        const SineCosine t = sine_cosine(kTwoPi * (0.25 - f));
        return {t.sine, -t.cosine};
    }
    if (f <= 0.375) {
        const SineCosine t = sine_cosine(kTwoPi * (f - 0.25));
        return {-t.sine, -t.cosine};
    }
    const SineCosine t = sine_cosine(kTwoPi * (0.5 - f));
    return {-t.cosine, -t.sine};
}

// The table area of length n >= 2, N = n/2, each table its real parts, then its imaginary parts:
// the pre-twiddles s w(4k + 1, 8n), k < N; the post-twiddles w(m, 2n), m < N; and the twiddles
// w(c, 2h), c < h, of each stage h = 8, 16, .., N/2, one after the other. 3n - 16 doubles
// (3n reserved).
struct Tables {
    const double* pre;   // 2N
    const double* post;  // 2N
    const double* stages;

    Tables(const double* area, std::size_t N) : pre(area), post(area + 2 * N), stages(area + 4 * N)
    {
    }
    // The real parts of stage h (h >= 8); its imaginary parts follow h doubles on.
    const double* stage(std::size_t h) const { return stages + 2 * (h - 8); }
};

inline std::size_t table_doubles(std::size_t n) { return n < 2 ? 0 : 3 * n; }

// twiddle on eight fractions at once, lane by lane as it makes each: sine_cosine's tiny and small
// arguments, which are all that occur.
inline void twiddles8(vec8 f, vec8& re, vec8& im)
{
    const auto first = f <= 0.125, second = f <= 0.25, third = f <= 0.375;
    const vec8 g = first ? f : second ? 0.25 - f : third ? f - 0.25 : 0.5 - f;
    const vec8 x = kTwoPi * g, zero = vec8{};
    const auto tiny = x < 0x1p-27;
    const vec8 s = tiny ? x : sin_kernel(x, zero);
    const vec8 c = tiny ? zero + 1.0 : cos_kernel(x, zero);
    re = first ? c : second ? s : third ? -s : -c;
    im = first ? -s : second ? -c : third ? -c : -s;
}

// Entries [begin, end) of the pre-twiddles and the post-twiddles, each from its own angle, eight
// at a time where a run of eight is whole; the stage tables are the post-twiddles taken at
// strides, w(c, 2h) = w(c n / h, 2n), past m = N turned by -i: beyond m = N twiddle gives
// w(m, 2n) = -i w(m - N, 2n) exactly, by the octants' symmetries.
inline void make_twiddles(double* area, std::size_t n, std::size_t begin, std::size_t end)
{
    const std::size_t N = n / 2;
    const double s = std::sqrt(2.0 / static_cast<double>(n));
    double* pre = area;
    double* post = area + 2 * N;
    std::size_t k = begin;
    const vec8 lane{0, 1, 2, 3, 4, 5, 6, 7};
    const double pre_m = static_cast<double>(8 * n), post_m = static_cast<double>(2 * n);
    for (; k + kLanes <= end; k += kLanes) {
        const vec8 index = lane + static_cast<double>(k);
        vec8 re, im;
        twiddles8((4.0 * index + 1.0) / pre_m, re, im);
        store8(pre + k, s * re);
        store8(pre + N + k, s * im);
        twiddles8(index / post_m, re, im);
        store8(post + k, re);
        store8(post + N + k, im);
    }
    for (; k < end; ++k) {
        const Complex p = twiddle(4 * k + 1, 8 * n);
        pre[k] = s * p.re;
        pre[N + k] = s * p.im;
        const Complex q = twiddle(k, 2 * n);
        post[k] = q.re;
        post[N + k] = q.im;
    }
}

inline void make_stage_tables(double* area, std::size_t n)
{
    const std::size_t N = n / 2;
    const double* post = area + 2 * N;
    double* stages = area + 4 * N;
    for (std::size_t h = 8; h <= N / 2; h *= 2) {
        double* t = stages + 2 * (h - 8);
        const std::size_t stride = n / h;
        for (std::size_t c = 0; c < h; ++c) {
            const std::size_t m = c * stride;
            if (m < N) {
                t[c] = post[m];
                t[h + c] = post[N + m];
            } else if (m == N) {
                t[c] = 0.0;
                t[h + c] = -1.0;
            } else {  // w(m, 2n) = -i w(m - N, 2n), as twiddle makes it
                t[c] = post[N + (m - N)];
                t[h + c] = -post[m - N];
            }
        }
    }
}

inline void make_tables(double* area, std::size_t n)
{
    if (n < 2) return;
    make_twiddles(area, n, 0, n / 2);
    make_stage_tables(area, n);
}

// t = (u + iv) b; b = a - t; a = a + t, in scalars or lane by lane.
template <typename T>
inline void butterfly(T& ar, T& ai, T& br, T& bi, T u, T v)
{
    const T tr = u * br - v * bi;
    const T ti = u * bi + v * br;
    br = ar - tr;
    bi = ai - ti;
    ar = ar + tr;
    ai = ai + ti;
}

unsigned reverse_bits(std::size_t k, int bits)
{
    unsigned r = 0;
    for (int b = 0; b < bits; ++b) r |= static_cast<unsigned>((k >> b) & 1u) << (bits - 1 - b);
    return r;
}

int log2_of(std::size_t n)
{
    int J = 0;
    while ((std::size_t{1} << J) < n) ++J;
    return J;
}

// The twiddles of the first three stages, w(c, 2h) for h = 1, 2, 4, made once per process.
struct FirstTwiddles {
    Complex w[3][4];
    FirstTwiddles()
    {
        for (int s = 0; s < 3; ++s)
            for (std::size_t c = 0; c < (std::size_t{1} << s); ++c)
                w[s][c] = twiddle(c, std::size_t{2} << s);
    }
};

inline const FirstTwiddles& first_twiddles()
{
    static const FirstTwiddles made;
    return made;
}

// The whole transform in scalars on separate arrays re, im of N points each (n >= 2), for
// lengths too short to fill the vector steps.
void cosine_type4_plain(const double* src, double* dst, double* re, double* im, const Tables& t,
                        std::size_t n)
{
    const std::size_t N = n / 2;
    const int J = log2_of(N);
    const FirstTwiddles& first = first_twiddles();
    for (std::size_t k = 0; k < N; ++k) {
        const double xr = src[2 * k], xi = src[n - 1 - 2 * k];
        const double pr = t.pre[k], pi = t.pre[N + k];
        const unsigned p = reverse_bits(k, J);
        re[p] = xr * pr - xi * pi;
        im[p] = xr * pi + xi * pr;
    }
    for (std::size_t h = 1; h < N; h *= 2)
        for (std::size_t g = 0; g < N; g += 2 * h)
            for (std::size_t c = 0; c < h; ++c) {
                const Complex w =
                    h >= 8 ? Complex{t.stage(h)[c], t.stage(h)[h + c]} : first.w[log2_of(h)][c];
                butterfly(re[g + c], im[g + c], re[g + h + c], im[g + h + c], w.re, w.im);
            }
    for (std::size_t m = 0; m < N; ++m) {
        const double ur = re[m] * t.post[m] - im[m] * t.post[N + m];
        const double ui = re[m] * t.post[N + m] + im[m] * t.post[m];
        dst[2 * m] = ur;
        dst[n - 1 - 2 * m] = 0.0 - ui;  // a zero comes out +0
    }
}

// The vector route holds the N points in groups of eight: their eight real parts, then their
// eight imaginary parts, one cache line each.
struct Points {
    double* base;
    double* re(std::size_t p) const { return base + 2 * p; }  // p a multiple of 8
    double* im(std::size_t p) const { return base + 2 * p + kLanes; }
};

// Eight butterflies on the groups at top and bottom, twiddles u[0 .. 7] + i v[0 .. 7].
inline void butterfly8(const Points& w, std::size_t top, std::size_t bottom, const double* u,
                       const double* v)
{
    vec8 ar = load8(w.re(top)), ai = load8(w.im(top));
    vec8 br = load8(w.re(bottom)), bi = load8(w.im(bottom));
    butterfly(ar, ai, br, bi, load8(u), load8(v));
    store8(w.re(top), ar);
    store8(w.im(top), ai);
    store8(w.re(bottom), br);
    store8(w.im(bottom), bi);
}

// Step 1 on the lane blocks a = begin .. end - 1 of 0 .. N/64 - 1 (N >= 64): the pre-twiddled
// points k = 8a + l + j N/8 (lanes l, rows j) are bit-reversed to group g(a, l) = rev(a) +
// rev(l) N/64 (rev over the bits of N/64 and of 8), slot rev(j), so each block's eight rows run
// the first three stages lane by lane; transposed, each lane's eight points are one group.
void place_and_first_stages(const double* src, const Points w, const Tables& t, std::size_t n,
                            const FirstTwiddles& ft, std::size_t begin, std::size_t end)
{
    const std::size_t N = n / 2, eighth = N / 8, groups = N / 64;
    const int a_bits = log2_of(groups);
    static constexpr int rev3[8] = {0, 4, 2, 6, 1, 5, 3, 7};
    for (std::size_t a = begin; a < end; ++a) {
        vec8 re[8], im[8];
        for (int j = 0; j < 8; ++j) {
            const std::size_t k = 8 * a + j * eighth;
            const vec8 e0 = load8(src + 2 * k), e1 = load8(src + 2 * k + 8);
            const vec8 xr = __builtin_shufflevector(e0, e1, 0, 2, 4, 6, 8, 10, 12, 14);
            const double* back = src + (n - 16 - 2 * k);
            const vec8 o0 = load8(back), o1 = load8(back + 8);
            const vec8 xi = __builtin_shufflevector(o1, o0, 7, 5, 3, 1, 15, 13, 11, 9);
            const vec8 pr = load8(t.pre + k), pi = load8(t.pre + N + k);
            const int slot = rev3[j];
            re[slot] = xr * pr - xi * pi;
            im[slot] = xr * pi + xi * pr;
        }
        for (int s = 0; s < 3; ++s) {
            const std::size_t h = std::size_t{1} << s;
            for (std::size_t g = 0; g < 8; g += 2 * h)
                for (std::size_t c = 0; c < h; ++c) {
                    const Complex tw = ft.w[s][c];
                    vec8 u = vec8{} + tw.re, v = vec8{} + tw.im;
                    butterfly(re[g + c], im[g + c], re[g + h + c], im[g + h + c], u, v);
                }
        }
        transpose8(re);
        transpose8(im);
        const std::size_t ga = reverse_bits(a, a_bits);
        for (int l = 0; l < 8; ++l) {
            const std::size_t g = ga + rev3[l] * groups;
            store8(w.re(8 * g), re[l]);
            store8(w.im(8 * g), im[l]);
        }
    }
}

template <class Share = InOrder>
void place(const double* src, const Points w, const Tables& t, std::size_t n,
           const Share& share = Share())
{
    const FirstTwiddles& ft = first_twiddles();
    constexpr std::size_t kBlocksPerRun = 64;
    share_runs(share, n / 128, kBlocksPerRun, [&](std::size_t begin, std::size_t end) {
        place_and_first_stages(src, w, t, n, ft, begin, end);
    });
}

// Step 2: the middle stages h = 8 .. N/4. Those whose groups of 2h points fit in a block of
// kBlockPoints points run block by block, two at a time, while the block stays in the L2 cache;
// the later ones run up to kTileStages at a time on tiles of kTilePoints consecutive points from
// each of their rows.
constexpr std::size_t kBlockPoints = std::size_t{1} << 13;  // 128 KiB of points
constexpr int kTileStages = 4;
constexpr std::size_t kTilePoints = 64;

// Stages 8 .. last (powers of two) on the points [begin, end), whole groups of stage last.
void stages_in_block(const Points w, const Tables& t, std::size_t begin, std::size_t end,
                     std::size_t last)
{
    std::size_t h = 8;
    for (; 2 * h <= last; h *= 4) {
        const double* t1 = t.stage(h);
        const double* t2 = t.stage(2 * h);
        for (std::size_t g = begin; g < end; g += 4 * h)
            for (std::size_t c = 0; c < h; c += kLanes) {
                const std::size_t p0 = g + c, p1 = p0 + h, p2 = p1 + h, p3 = p2 + h;
                vec8 r0 = load8(w.re(p0)), i0 = load8(w.im(p0));
                vec8 r1 = load8(w.re(p1)), i1 = load8(w.im(p1));
                vec8 r2 = load8(w.re(p2)), i2 = load8(w.im(p2));
                vec8 r3 = load8(w.re(p3)), i3 = load8(w.im(p3));
                const vec8 u1 = load8(t1 + c), v1 = load8(t1 + h + c);
                butterfly(r0, i0, r1, i1, u1, v1);
                butterfly(r2, i2, r3, i3, u1, v1);
                butterfly(r0, i0, r2, i2, load8(t2 + c), load8(t2 + 2 * h + c));
                butterfly(r1, i1, r3, i3, load8(t2 + h + c), load8(t2 + 3 * h + c));
                store8(w.re(p0), r0), store8(w.im(p0), i0);
                store8(w.re(p1), r1), store8(w.im(p1), i1);
                store8(w.re(p2), r2), store8(w.im(p2), i2);
                store8(w.re(p3), r3), store8(w.im(p3), i3);
            }
    }
    for (; h <= last; h *= 2) {
        const double* tw = t.stage(h);
        for (std::size_t g = begin; g < end; g += 2 * h)
            for (std::size_t c = 0; c < h; c += kLanes)
                butterfly8(w, g + c, g + h + c, tw + c, tw + h + c);
    }
}

// Stages first .. first 2^(k-1) (first >= kTilePoints), tile by tile: a group of the last of
// them holds 2^k rows of first points, row r at r first, and these stages pair only points in the
// same column of their group's rows; stage first 2^j pairs rows r and r + 2^j (bit j of r clear)
// with twiddles c + (r mod 2^j) first, c the column. Tile t is the column c0 = (t mod
// (first / kTilePoints)) kTilePoints of group t / (first / kTilePoints); tiles first_tile ..
// end_tile - 1 touch disjoint points, so separate threads can take separate ranges.
void stages_in_tiles(const Points w, const Tables& t, std::size_t first, int k,
                     std::size_t first_tile, std::size_t end_tile)
{
    const std::size_t rows = std::size_t{1} << k;
    const std::size_t tiles_per_group = first / kTilePoints;
    for (std::size_t tile = first_tile; tile < end_tile; ++tile) {
        const std::size_t g = tile / tiles_per_group * rows * first;
        const std::size_t c0 = tile % tiles_per_group * kTilePoints;
        for (int j = 0; j < k; ++j) {
            const std::size_t apart = std::size_t{1} << j, h = first << j;
            const double* tw = t.stage(h);
            for (std::size_t r = 0; r < rows; ++r) {
                if (r & apart) continue;
                const std::size_t top = g + r * first + c0, bottom = top + h;
                const std::size_t c = (r & (apart - 1)) * first + c0;
                for (std::size_t q = 0; q < kTilePoints; q += kLanes)
                    butterfly8(w, top + q, bottom + q, tw + c + q, tw + h + c + q);
            }
        }
    }
}

template <class Share = InOrder>
void middle_stages(const Points w, const Tables& t, std::size_t N, const Share& share = Share())
{
    const std::size_t block = std::min(N, kBlockPoints);
    const std::size_t in_block = std::min(N / 4, block / 2);
    share(static_cast<int>(N / block), [&](int b) {
        const std::size_t begin = static_cast<std::size_t>(b) * block;
        stages_in_block(w, t, begin, begin + block, in_block);
    });
    constexpr std::size_t kTilesPerRun = 8;
    int k = 0;
    for (std::size_t first = 2 * in_block; first <= N / 4; first <<= k) {
        k = 1;
        while (k < kTileStages && (first << k) <= N / 4) ++k;
        share_runs(share, (N >> k) / kTilePoints, kTilesPerRun,
                   [&](std::size_t begin, std::size_t end) {
                       stages_in_tiles(w, t, first, k, begin, end);
                   });
    }
}

// Step 3: the last stage (h = N/2) with the post-twiddles and the output. Butterflies c and
// N/2 - 1 - c give the points c, c + N/2, N/2 - 1 - c and N - 1 - c, two pairs m, N - 1 - m whose
// outputs interleave: dst[2m0 .. 2m0 + 15] holds Re u_m0+l and -Im u_N-1-m0-l, l = 0 .. 7.
inline void post_twiddle(vec8 r, vec8 i, const Tables& t, std::size_t N, std::size_t m, vec8& ur,
                         vec8& ui)
{
    const vec8 pr = load8(t.post + m), pi = load8(t.post + N + m);
    ur = r * pr - i * pi;
    ui = r * pi + i * pr;
}

inline void put_pair(double* dst, std::size_t m0, vec8 ur, vec8 mirror_ui)
{
    const vec8 odd = vec8{} - reversed8(mirror_ui);  // zeros come out +0
    store8(dst + 2 * m0, __builtin_shufflevector(ur, odd, 0, 8, 1, 9, 2, 10, 3, 11));
    store8(dst + 2 * m0 + 8, __builtin_shufflevector(ur, odd, 4, 12, 5, 13, 6, 14, 7, 15));
}

template <class Share = InOrder>
void last_stage(const Points w, const Tables& t, std::size_t n, double* dst,
                const Share& share = Share())
{
    const std::size_t N = n / 2, H = N / 2;
    const double* tw = t.stage(H);
    constexpr std::size_t kPerRun = 1024;
    share_runs(share, N / 4, kPerRun, [&](std::size_t begin, std::size_t end) {
        for (std::size_t c = begin; c < end; c += kLanes) {
            const std::size_t c2 = H - kLanes - c;
            vec8 ar = load8(w.re(c)), ai = load8(w.im(c));
            vec8 br = load8(w.re(c + H)), bi = load8(w.im(c + H));
            vec8 cr = load8(w.re(c2)), ci = load8(w.im(c2));
            vec8 dr = load8(w.re(c2 + H)), di = load8(w.im(c2 + H));
            butterfly(ar, ai, br, bi, load8(tw + c), load8(tw + H + c));
            butterfly(cr, ci, dr, di, load8(tw + c2), load8(tw + H + c2));
            vec8 ur[4], ui[4];
            post_twiddle(ar, ai, t, N, c, ur[0], ui[0]);
            post_twiddle(br, bi, t, N, c + H, ur[1], ui[1]);
            post_twiddle(cr, ci, t, N, c2, ur[2], ui[2]);
            post_twiddle(dr, di, t, N, c2 + H, ur[3], ui[3]);
            // Block c mirrors block c2 + H, block c2 mirrors block c + H.
            put_pair(dst, c, ur[0], ui[3]);
            put_pair(dst, c2 + H, ur[3], ui[0]);
            put_pair(dst, c2, ur[2], ui[1]);
            put_pair(dst, c + H, ur[1], ui[2]);
        }
    });
}

// Below this length the transform runs in scalars.
constexpr int kVectorLength = 128;

}  // namespace

}  // namespace kernels::MULTISCALE_LEVEL
