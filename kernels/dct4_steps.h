// Declared here: cosine_type4_serial (dct4.cpp); the steps, defined here.
//
// The steps of the DCT-IV of kernels/dct4.h, shared by its serial route (dct4.cpp) and its route
// over several threads (dct4_shared.cpp). Each translation unit keeps its own copy, of internal
// linkage, so that each is compiled on its own.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "kernels/fourier.h"
#include "kernels/recurrence.h"
#include "kernels/sines.h"
#include "kernels/vec4.h"

// The DCT-IV is the real part of the odd terms F_1, F_3, .., F_(2n-1) of the real FFT of 8n values
// that hold src at the odd positions. realft builds F_k from the terms k and 4n - k of a complex
// FFT of N = 4n points, so only its odd terms are read, and in a radix-2 transform by decimation
// in time the odd outputs of every stage come from odd outputs of the stage before alone. The fast
// path therefore runs only the butterflies with an odd twiddle index, on the 2n odd points kept
// side by side ("compact": point 2r + 1 of the full transform lives at r), with exactly the
// operations and twiddles of realft and four1, so dst comes out bit for bit the same. The points
// and the tables are kept split, real parts apart from imaginary ones, so that one vector holds
// four points and every lane does what the scalar butterfly does, with no shuffles.

namespace kernels::MULTISCALE_LEVEL {

// The transforms on one thread (dct4.cpp).
void cosine_type4_serial(const double* src, double* dst, double* work, int n);
void cosine_type4_serial(const double* src, double* dst, double* work, const double* tables, int n);

namespace {

using recurrence::advance;
using recurrence::Step;
using recurrence::step_of;
using recurrence::Twiddle;

// The twiddle of butterfly stage s (span 2^s doubles) in the forward transform.
Step stage_step(int s)
{
    return step_of((recurrence::kTwoPi / static_cast<double>(1u << s)) * 1.0);
}

// Up to this length the placement of the input runs inside the twiddle loop, in the shadow of its
// serial chains; beyond it its scattered reads of src go faster on their own.
constexpr int kFusedPlacement = 1 << 18;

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

// Four twiddle chains side by side, one per lane, each the recurrence of recurrence::advance.
struct Chains {
    vec4 u, v, du, dv;  // twiddles and the rounding errors they carry
    vec4 alpha, beta;   // steps

    void advance()
    {
        const vec4 cu = (u * alpha - v * beta) + du;
        const vec4 cv = (v * alpha + u * beta) + dv;
        const vec4 nu = u + cu, nv = v + cv;
        du = cu - (nu - u);
        dv = cv - (nv - v);
        u = nu;
        v = nv;
    }

    // Lane 3 starts again at (1, 0) with step w.
    void restart_last_lane(Step w)
    {
        u = vec4{u[0], u[1], u[2], 1.0};
        v = vec4{v[0], v[1], v[2], 0.0};
        du = vec4{du[0], du[1], du[2], 0.0};
        dv = vec4{dv[0], dv[1], dv[2], 0.0};
        alpha = vec4{alpha[0], alpha[1], alpha[2], w.alpha};
        beta = vec4{beta[0], beta[1], beta[2], w.beta};
    }

    template <int l>
    Twiddle lane() const
    {
        return {u[l], v[l], du[l], dv[l]};
    }
};

// The plain form, for blocks too short to fill the vector butterflies: the whole real FFT.
void cosine_type4_plain(const double* src, double* dst, double* work, int n)
{
    const std::size_t length = 8 * static_cast<std::size_t>(n);
    for (std::size_t k = 0; k < length; ++k) work[k] = 0.0;
    const double s = std::sqrt(2.0 / n);
    for (int i = 0; i < n; ++i) work[2 * i + 1] = src[i] * s;
    realft(work - 1, static_cast<unsigned>(length), 1);
    for (int j = 0; j < n; ++j) dst[j] = work[4 * j + 2];
}

// A twiddle table: u[k] + i v[k].
struct Table {
    double* u;
    double* v;
};

// Where the fast path keeps its points and tables. work: the 2n compact points, four at a time:
// their four real parts, then their four imaginary parts (one vector each, one cache line
// together; real and imaginary parts in arrays of their own would put twice the streams, all a
// power of two apart, onto the same cache sets). tables: 4n doubles, and 2n more for the upper
// halves in a prepared table area; each table of k twiddles holds its k real parts, then its k
// imaginary parts.
struct Layout {
    double* points;
    Table last;           // n/2: twiddles 2c + 1, c < n/2, of the last stage
    Table combine;        // n/2: twiddles 2j + 1, j < n/2, of realft
    Table small;          // stages 3 .. J one after the other, n/2 - 2 in all
    Table next;           // n/2: stage J + 1, the one before the last
    Table upper_last;     // n/2: twiddles 2c + 1, n/2 <= c < n, of the last stage
    Table upper_combine;  // n/2: twiddles 2j + 1, n/2 <= j < n, of realft

    Layout(double* work, double* tables, std::size_t n, bool prepared)
        : points(work),
          last(split(tables, n)),
          combine(split(tables + n, n)),
          small(split(tables + 2 * n, n)),
          next(split(tables + 3 * n, n)),
          upper_last(prepared ? split(tables + 4 * n, n) : Table{}),
          upper_combine(prepared ? split(tables + 5 * n, n) : Table{})
    {
    }

    static Table split(double* area, std::size_t n) { return {area, area + n / 2}; }

    // Point p: its real part, and 4 doubles on its imaginary part.
    double* re(std::size_t p) const { return points + 8 * (p >> 2) + (p & 3); }
    double* im(std::size_t p) const { return re(p) + 4; }
    // The same for p a multiple of four: the group's vectors.
    double* vre(std::size_t p) const { return points + 2 * p; }
    double* vim(std::size_t p) const { return points + 2 * p + 4; }

    // The table of stage s, 3 <= s <= J + 1.
    Table table(int s, int J) const
    {
        if (s == J + 1) return next;
        const std::size_t offset = (std::size_t{1} << (s - 2)) - 2;
        return {small.u + offset, small.v + offset};
    }
};

// Four butterflies, point by point: t = (u + iv) b; b = a - t; a = a + t, each lane with the
// operations of recurrence::butterfly.
inline void butterfly4(vec4& ar, vec4& ai, vec4& br, vec4& bi, vec4 u, vec4 v)
{
    const vec4 tr = u * br - v * bi;
    const vec4 ti = u * bi + v * br;
    br = ar - tr;
    bi = ai - ti;
    ar = ar + tr;
    ai = ai + ti;
}

// The same on the points top[0 .. 3] and bottom[0 .. 3] of split arrays, twiddles t[0 .. 3].
inline void butterfly4(const Layout& w, std::size_t top, std::size_t bottom, const double* u,
                       const double* v)
{
    vec4 ar = load4(w.vre(top)), ai = load4(w.vim(top));
    vec4 br = load4(w.vre(bottom)), bi = load4(w.vim(bottom));
    butterfly4(ar, ai, br, bi, load4(u), load4(v));
    store4(w.vre(top), ar);
    store4(w.vim(top), ai);
    store4(w.vre(bottom), br);
    store4(w.vim(bottom), bi);
}

inline void butterfly(double& ar, double& ai, double& br, double& bi, double u, double v)
{
    const double tr = u * br - v * bi;
    const double ti = u * bi + v * br;
    br = ar - tr;
    bi = ai - ti;
    ar = ar + tr;
    ai = ai + ti;
}

// realft's combination of the terms k = 2j + 1 and 4n - k, real part only: z = point k,
// y = point 4n - k of the complex transform. Lane by lane in vectors alike.
template <typename T>
inline T combine(T zr, T zi, T yr, T yi, T u, T v)
{
    const T ar = 0.5 * zr + 0.5 * yr;
    const T br = 0.5 * zi + 0.5 * yi;
    const T bi = -0.5 * zr - -0.5 * yr;
    return ar + u * br - v * bi;
}

inline vec4 reversed(vec4 x) { return __builtin_shufflevector(x, x, 3, 2, 1, 0); }

// A twiddle recurrence where the tables leave it.
struct Chain {
    Twiddle t;
    Step w;
};
struct Ends {
    Chain last;     // the last stage at twiddle n
    Chain combine;  // realft at twiddle n
};

// Stages 1 and 2 of the point g: after the bit reversal the full transform holds
// x = src[rev(g)] sqrt(2/n) as the imaginary part of point 4g; stage 1 keeps its odd points
// (0, x) and (0, 0), and stage 2 joins them with twiddle w_1 into compact points 2g and 2g + 1.
struct Placement {
    double s, zero, tr, ti;

    explicit Placement(int n) : s(std::sqrt(2.0 / n)), zero(0.0)
    {
        Twiddle w1{1.0, 0.0};
        advance(w1, stage_step(2));
        tr = w1.u * zero - w1.v * zero;
        ti = w1.u * zero + w1.v * zero;
    }

    void put(const Layout& w, std::size_t g, double value) const
    {
        const double x = value * s;
        double* r = w.re(2 * g);  // points 2g and 2g + 1 share their group of four
        r[0] = zero + tr;
        r[4] = x + ti;
        r[1] = zero - tr;
        r[5] = x - ti;
    }
};

// Stages 3 and 4 on a group of 8 points, points 0 .. 3 in (ar, ai), 4 .. 7 in (br, bi), stored at
// group: stage 3 pairs points 0, 1, 4, 5 with 2, 3, 6, 7 (twiddles 0, 1, 0, 1 of its table),
// stage 4 points 0 .. 3 with 4 .. 7.
struct FirstStages {
    vec4 u3, v3, u4, v4;

    FirstStages() = default;
    FirstStages(const Layout& w, int J)
    {
        const Table t3 = w.table(3, J), t4 = w.table(4, J);
        u3 = vec4{t3.u[0], t3.u[1], t3.u[0], t3.u[1]};
        v3 = vec4{t3.v[0], t3.v[1], t3.v[0], t3.v[1]};
        u4 = load4(t4.u);
        v4 = load4(t4.v);
    }

    void run(vec4 ar, vec4 ai, vec4 br, vec4 bi, double* group) const
    {
        vec4 tr = __builtin_shufflevector(ar, br, 0, 1, 4, 5);
        vec4 ti = __builtin_shufflevector(ai, bi, 0, 1, 4, 5);
        vec4 lr = __builtin_shufflevector(ar, br, 2, 3, 6, 7);
        vec4 li = __builtin_shufflevector(ai, bi, 2, 3, 6, 7);
        butterfly4(tr, ti, lr, li, u3, v3);
        vec4 xr = __builtin_shufflevector(tr, lr, 0, 1, 4, 5);
        vec4 xi = __builtin_shufflevector(ti, li, 0, 1, 4, 5);
        vec4 yr = __builtin_shufflevector(tr, lr, 2, 3, 6, 7);
        vec4 yi = __builtin_shufflevector(ti, li, 2, 3, 6, 7);
        butterfly4(xr, xi, yr, yi, u4, v4);
        store4(group, xr);
        store4(group + 4, xi);
        store4(group + 8, yr);
        store4(group + 12, yi);
    }
};

// Steps r = rev(g), g's bits below top (a power of two) reversed, on to rev(g + 1).
inline void next_reversed(unsigned& r, unsigned top)
{
    unsigned bit = top >> 1;
    while (r & bit) {
        r ^= bit;
        bit >>= 1;
    }
    r |= bit;
}

// The placement of the points in tiles, J >= 8: with g = (hi, mid, lo) in bit fields of 4, J - 8
// and 4 bits, rev(g) = (rev lo, rev mid, rev hi), so a tile of the 256 points of one mid reads 16
// runs of 16 consecutive inputs and writes 16 runs of 16 consecutive points, where the plain order
// would read each input from a different cache line. With first_stages, and tables at hand, each
// run of four points goes on through stages 3 and 4 before it is stored. The tiles of mids
// begin .. end-1, in that order: tiles of distinct mids write distinct points, so separate
// threads can take separate ranges.
void place_tiles(const double* src, const Layout w, int J, const Placement& pl, bool first_stages,
                 unsigned begin, unsigned end)
{
    constexpr int b = 4;
    constexpr unsigned side = 1u << b;
    unsigned reversed_low[side];
    for (unsigned i = 0; i < side; ++i) {
        unsigned r = 0;
        for (int k = 0; k < b; ++k) r |= ((i >> k) & 1u) << (b - 1 - k);
        reversed_low[i] = r;
    }
    FirstStages first;
    if (first_stages) first = FirstStages(w, J);
    const int mid_bits = J - 2 * b;
    const unsigned mids = 1u << mid_bits;
    unsigned rmid = 0;  // rev(mid) over mid_bits bits
    for (int k = 0; k < mid_bits; ++k) rmid |= ((begin >> k) & 1u) << (mid_bits - 1 - k);
    for (unsigned mid = begin; mid < end; ++mid) {
        for (unsigned hi = 0; hi < side; ++hi) {
            const std::size_t g0 = (std::size_t{hi} << (J - b)) | (std::size_t{mid} << b);
            const double* in = src + ((static_cast<std::size_t>(rmid) << b) | reversed_low[hi]);
            const auto value = [&](unsigned lo) {
                return in[static_cast<std::size_t>(reversed_low[lo]) << (J - b)];
            };
            if (!first_stages) {
                for (unsigned lo = 0; lo < side; ++lo) pl.put(w, g0 + lo, value(lo));
                continue;
            }
            // Points 2g, 2g + 1 of four g: real parts zero + tr, zero - tr; imaginary x + ti,
            // x - ti, each as put makes them.
            const double re0 = pl.zero + pl.tr, re1 = pl.zero - pl.tr;
            const vec4 re{re0, re1, re0, re1};
            for (unsigned lo = 0; lo < side; lo += 4) {
                double x[4];
                for (int q = 0; q < 4; ++q) x[q] = value(lo + q) * pl.s;
                const vec4 ai{x[0] + pl.ti, x[0] - pl.ti, x[1] + pl.ti, x[1] - pl.ti};
                const vec4 bi{x[2] + pl.ti, x[2] - pl.ti, x[3] + pl.ti, x[3] - pl.ti};
                first.run(re, ai, re, bi, w.vre(2 * (g0 + lo)));
            }
        }
        next_reversed(rmid, mids);
    }
}

// The placement of every point on its own: for J < 8 one point after the other, else in the tiles
// of place_tiles, which with first_stages also run stages 3 and 4; returns whether they did.
template <class Share = InOrder>
bool place_reversed(const double* src, const Layout w, int J, const Placement& pl,
                    bool first_stages, const Share& share = Share())
{
    constexpr int b = 4;
    const unsigned n = 1u << J;
    if (J < 2 * b) {
        unsigned rev = 0;
        for (unsigned g = 0; g < n; ++g) {
            pl.put(w, g, src[rev]);
            next_reversed(rev, n);
        }
        return false;
    }
    constexpr std::size_t kMidsPerRun = 16;
    share_runs(share, std::size_t{1} << (J - 2 * b), kMidsPerRun,
               [&](std::size_t begin, std::size_t end) {
                   place_tiles(src, w, J, pl, first_stages, static_cast<unsigned>(begin),
                               static_cast<unsigned>(end));
               });
    return first_stages;
}

// Phase 1: stages 1 and 2 into the compact points, and every twiddle table. The scale goes onto
// the input so that the sums grow only as far as the result.
//
// The recurrences run side by side in vector lanes: 0 the last stage's first half, 1 the stage
// before it, 2 realft's first half (which starts at twiddle 1, so it waits out the first step
// with a zero step), 3 the small stages 3 .. J one after the other, each from (1, 0). All four
// stand at twiddle index i in pass i (the small stages have even lengths), so all store their
// odd-indexed twiddles in the same passes. The chains are long and serial; the placement runs in
// their shadow.
//
// With src null nothing is placed: only the tables are made.
Ends place_and_tabulate(const double* src, int n, int J, const Layout w)
{
    const unsigned un = static_cast<unsigned>(n);
    const Placement pl(n);
    unsigned rev = 0;  // rev(g) over J bits
    const auto place = [&](unsigned g) {
        pl.put(w, g, src[rev]);
        next_reversed(rev, un);
    };

    const Step rw = step_of(3.141592653589793 / static_cast<double>(4 * un));
    const Step a_step = stage_step(J + 2), b_step = stage_step(J + 1), s_step = stage_step(3);
    Chains chains{{1.0, 1.0, 1.0 + rw.alpha, 1.0},
                  {0.0, 0.0, rw.beta, 0.0},
                  {},
                  {},
                  {a_step.alpha, b_step.alpha, 0.0, s_step.alpha},
                  {a_step.beta, b_step.beta, 0.0, s_step.beta}};
    std::size_t k = 0;      // the odd twiddle 2k + 1 of the first three tables
    std::size_t small = 0;  // the next entry of the small tables
    int small_stage = 3;
    unsigned small_end = 4;  // the pass that ends small_stage, 2^(small_stage - 1) after it began
    const bool fused = src != nullptr && n <= kFusedPlacement;
    if (src != nullptr && !fused)
        place_reversed(src, w, J, pl, false);
    else if (fused)
        place(0);
    chains.advance();  // pass 0 stores nothing
    chains.alpha = vec4{a_step.alpha, b_step.alpha, rw.alpha, s_step.alpha};
    chains.beta = vec4{a_step.beta, b_step.beta, rw.beta, s_step.beta};
    for (unsigned i = 1; i < un; ++i) {
        if (fused) place(i);
        if (i & 1) {
            const vec4 u = chains.u, v = chains.v;
            w.last.u[k] = u[0], w.last.v[k] = v[0];
            w.next.u[k] = u[1], w.next.v[k] = v[1];
            w.combine.u[k] = u[2], w.combine.v[k] = v[2];
            ++k;
            if (small_stage <= J) w.small.u[small] = u[3], w.small.v[small] = v[3], ++small;
        }
        chains.advance();
        if (i + 1 == small_end && small_stage <= J) {
            ++small_stage;
            chains.restart_last_lane(stage_step(small_stage));
            small_end += 1u << (small_stage - 1);
        }
    }
    return {{chains.lane<0>(), a_step}, {chains.lane<2>(), rw}};
}

// Phase 2: stages 3 .. J + 1 from the tables. Stage s pairs the points p and p + h, h = 2^(s-2),
// with twiddle p mod h, so each butterfly is independent of the others of its stage and only the
// order across stages matters: any schedule that runs every butterfly after the two that feed it
// gives the same bits. The stages whose groups fit in a block of kBlockPoints points run block
// by block, two at a time, while the block stays in the L2 cache; the later stages run up to
// kTileStages at a time on tiles of kTilePoints consecutive points from each of their rows.
constexpr std::size_t kBlockPoints = std::size_t{1} << 13;  // 128 KiB of points
constexpr int kTileStages = 4;
constexpr std::size_t kTilePoints = 64;  // 16 rows of 1 KiB at kTileStages

// Stages 3 and 4 on each group of 8 points in [begin, end).
void stages_3_and_4(const Layout w, int J, std::size_t begin, std::size_t end)
{
    const FirstStages first(w, J);
    for (std::size_t g = begin; g < end; g += 8)
        first.run(load4(w.vre(g)), load4(w.vim(g)), load4(w.vre(g + 4)), load4(w.vim(g + 4)),
                  w.vre(g));
}

// Stages 3 .. last on the points [begin, end), a range made of whole groups of stage last; 5 ..
// last when the placement made stages 3 and 4.
void stages_in_block(const Layout w, int J, std::size_t begin, std::size_t end, int last,
                     bool first_done)
{
    if (!first_done) stages_3_and_4(w, J, begin, end);
    int stage = 5;
    for (; stage + 1 <= last; stage += 2) {
        const std::size_t h = std::size_t{1} << (stage - 2);
        const Table t1 = w.table(stage, J), t2 = w.table(stage + 1, J);
        for (std::size_t g = begin; g < end; g += 4 * h)
            for (std::size_t c = 0; c < h; c += 4) {
                const std::size_t p0 = g + c, p1 = p0 + h, p2 = p1 + h, p3 = p2 + h;
                vec4 r0 = load4(w.vre(p0)), i0 = load4(w.vim(p0));
                vec4 r1 = load4(w.vre(p1)), i1 = load4(w.vim(p1));
                vec4 r2 = load4(w.vre(p2)), i2 = load4(w.vim(p2));
                vec4 r3 = load4(w.vre(p3)), i3 = load4(w.vim(p3));
                const vec4 u1 = load4(t1.u + c), v1 = load4(t1.v + c);
                butterfly4(r0, i0, r1, i1, u1, v1);
                butterfly4(r2, i2, r3, i3, u1, v1);
                butterfly4(r0, i0, r2, i2, load4(t2.u + c), load4(t2.v + c));
                butterfly4(r1, i1, r3, i3, load4(t2.u + c + h), load4(t2.v + c + h));
                store4(w.vre(p0), r0), store4(w.vim(p0), i0);
                store4(w.vre(p1), r1), store4(w.vim(p1), i1);
                store4(w.vre(p2), r2), store4(w.vim(p2), i2);
                store4(w.vre(p3), r3), store4(w.vim(p3), i3);
            }
    }
    for (; stage <= last; ++stage) {
        const std::size_t h = std::size_t{1} << (stage - 2);
        const Table t = w.table(stage, J);
        for (std::size_t g = begin; g < end; g += 2 * h)
            for (std::size_t c = 0; c < h; c += 4)
                butterfly4(w, g + c, g + h + c, t.u + c, t.v + c);
    }
}

// Stages first .. first + k - 1 (h = 2^(first-2) >= kTilePoints), tile by tile: a group of
// stage first + k - 1 holds 2^k rows of h points, row r at r h, and these stages pair only points
// in the same column of their group's rows; stage first + j pairs rows r and r + 2^j (bit j of r
// clear) with twiddles c + (r mod 2^j) h of its table, c the column.
//
// Tile t is column c0 = (t mod h / kTilePoints) kTilePoints of group t / (h / kTilePoints); the
// tiles run from first_tile to end_tile - 1, of the points / (2^k kTilePoints) in all. Tiles
// touch disjoint points, so separate threads can take separate ranges.
void stages_in_tiles(const Layout w, int J, int first, int k, std::size_t first_tile,
                     std::size_t end_tile)
{
    const std::size_t h = std::size_t{1} << (first - 2);
    const std::size_t rows = std::size_t{1} << k;
    const std::size_t tiles_per_group = h / kTilePoints;
    for (std::size_t tile = first_tile; tile < end_tile; ++tile) {
        const std::size_t g = tile / tiles_per_group * rows * h;
        const std::size_t c0 = tile % tiles_per_group * kTilePoints;
        for (int j = 0; j < k; ++j) {
            const std::size_t apart = std::size_t{1} << j;
            const Table t = w.table(first + j, J);
            for (std::size_t r = 0; r < rows; ++r) {
                if (r & apart) continue;
                const std::size_t top = g + r * h + c0, bottom = top + apart * h;
                const std::size_t twiddle = (r & (apart - 1)) * h + c0;
                for (std::size_t c = 0; c < kTilePoints; c += 4)
                    butterfly4(w, top + c, bottom + c, t.u + twiddle + c, t.v + twiddle + c);
            }
        }
    }
}

// Stages 3 .. J + 1: by blocks while a group fits one, then in tiles.
template <class Share = InOrder>
void middle_stages(const Layout w, int n, int J, bool first_done, const Share& share = Share())
{
    const std::size_t points = 2 * static_cast<std::size_t>(n);
    // Stage s works in groups of 2^(s-1) points; stages 3 and 4 always fit (n >= 8).
    const std::size_t block = std::min(points, kBlockPoints);
    int in_block = 2;
    while (in_block < J + 1 && (std::size_t{1} << in_block) <= block) ++in_block;
    // Blocks, and tiles within one call of stages_in_tiles, touch disjoint points.
    share(static_cast<int>(points / block), [&](int b) {
        const std::size_t begin = static_cast<std::size_t>(b) * block;
        stages_in_block(w, J, begin, begin + block, in_block, first_done);
    });
    constexpr std::size_t kTilesPerRun = 8;
    for (int stage = in_block + 1; stage <= J + 1; stage += kTileStages) {
        const int k = std::min(kTileStages, J + 2 - stage);
        share_runs(share, (points >> k) / kTilePoints, kTilesPerRun,
                   [&](std::size_t begin, std::size_t end) {
                       stages_in_tiles(w, J, stage, k, begin, end);
                   });
    }
}

// The upper twiddles of the last stage and of realft, n + 1, n + 3, .., 2n - 1: the two
// recurrences continued from where the tables leave them, one step ahead and two per butterfly.
struct UpperChains {
    Twiddle a, r;
    Step a_step, r_step;

    explicit UpperChains(const Ends& ends)
        : a(ends.last.t), r(ends.combine.t), a_step(ends.last.w), r_step(ends.combine.w)
    {
        advance(a, a_step);
        advance(r, r_step);
    }

    void next()
    {
        advance(a, a_step);
        advance(a, a_step);
        advance(r, r_step);
        advance(r, r_step);
    }
};

// Phase 3: the last stage and realft's combination at once. Butterfly c gives points c and
// c + n; output j needs points j and 2n - 1 - j, so butterflies c and n - 1 - c run together, c
// downwards so that the upper twiddles of both recurrences are met in their own order.
void last_stage_and_combine(const Layout w, int n, UpperChains upper, double* dst)
{
    const std::size_t N = static_cast<std::size_t>(n);
    for (std::size_t c = N / 2; c-- > 0;) {
        const std::size_t c2 = N - 1 - c;
        double &lr = *w.re(c), &li = *w.im(c), &lbr = *w.re(c + N), &lbi = *w.im(c + N);
        double &hr = *w.re(c2), &hi = *w.im(c2), &hbr = *w.re(c2 + N), &hbi = *w.im(c2 + N);
        butterfly(lr, li, lbr, lbi, w.last.u[c], w.last.v[c]);
        butterfly(hr, hi, hbr, hbi, upper.a.u, upper.a.v);
        dst[c] = combine(lr, li, hbr, hbi, w.combine.u[c], w.combine.v[c]);
        dst[c2] = combine(hr, hi, lbr, lbi, upper.r.u, upper.r.v);
        upper.next();
    }
}

// The same with the upper twiddles from a prepared table area, four butterflies c at a time
// beside the four n - 1 - c, whose points are met in reverse order. Each c reads and writes its
// own four points and outputs, so runs of c can go to separate threads.
template <class Share = InOrder>
void last_stage_and_combine(const Layout w, int n, double* dst, const Share& share = Share())
{
    const std::size_t N = static_cast<std::size_t>(n);
    constexpr std::size_t kPerRun = 1024;
    share_runs(share, N / 2, kPerRun, [&](std::size_t begin, std::size_t end) {
        for (std::size_t c = begin; c < end; c += 4) {
            const std::size_t c2 = N - 4 - c;  // the four n - 1 - c, upwards
            const std::size_t k = c2 - N / 2;  // their upper twiddles
            vec4 lr = load4(w.vre(c)), li = load4(w.vim(c));
            vec4 lbr = load4(w.vre(c + N)), lbi = load4(w.vim(c + N));
            vec4 hr = load4(w.vre(c2)), hi = load4(w.vim(c2));
            vec4 hbr = load4(w.vre(c2 + N)), hbi = load4(w.vim(c2 + N));
            butterfly4(lr, li, lbr, lbi, load4(w.last.u + c), load4(w.last.v + c));
            butterfly4(hr, hi, hbr, hbi, load4(w.upper_last.u + k), load4(w.upper_last.v + k));
            store4(dst + c, combine(lr, li, reversed(hbr), reversed(hbi), load4(w.combine.u + c),
                                    load4(w.combine.v + c)));
            store4(dst + c2, combine(hr, hi, reversed(lbr), reversed(lbi),
                                     load4(w.upper_combine.u + k), load4(w.upper_combine.v + k)));
        }
    });
}

int stages_of(int n)
{
    int J = 0;
    while ((1 << J) < n) ++J;  // the 4n-point transform has J + 2 stages
    return J;
}

}  // namespace

}  // namespace kernels::MULTISCALE_LEVEL
