#include "kernels/dct4.h"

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
// operations and twiddles of realft and four1, so dst comes out bit for bit the same. The work
// array holds the compact points in its first 4n doubles and the twiddle tables after them.

namespace kernels {

namespace {

using recurrence::advance;
using recurrence::butterfly;
using recurrence::imaginary_parts;
using recurrence::real_parts;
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

// Butterflies of one compact stage: count pairs (top[c], bottom[c]) with twiddle table t[c]
// (interleaved u, v).
inline void butterflies(double* top, double* bottom, const double* t, unsigned count)
{
    unsigned c = 0;
    for (; c + 2 <= count; c += 2) {
        const vec4 w = load4(t + 2 * c);
        recurrence::butterfly2(top + 2 * c, bottom + 2 * c, real_parts(w), imaginary_parts(w));
    }
    for (; c < count; ++c) butterfly(top + 2 * c, bottom + 2 * c, t[2 * c], t[2 * c + 1]);
}

// realft's combination of the terms k = 2j + 1 and 4n - k, real part only: z = point k,
// y = point 4n - k of the complex transform.
inline double combine(const double* z, const double* y, double u, double v)
{
    const double ar = 0.5 * z[0] + 0.5 * y[0];
    const double br = 0.5 * z[1] + 0.5 * y[1];
    const double bi = -0.5 * z[0] - -0.5 * y[0];
    return ar + u * br - v * bi;
}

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

// Where the fast path keeps its points (4n doubles) and its tables (4n doubles, and 2n more for
// the upper halves in a prepared table area).
struct Layout {
    double* points;         // 4n doubles: the 2n compact points
    double* last_table;     // n/2 pairs: twiddles 2c + 1, c < n/2, of the last stage
    double* combine_table;  // n/2 pairs: twiddles 2j + 1, j < n/2, of realft
    double* small_tables;   // stages 3 .. J, n/2 - 2 pairs in all
    double* next_table;     // n/2 pairs of stage J + 1, the one before the last
    double* upper_last;     // n/2 pairs: twiddles 2c + 1, n/2 <= c < n, of the last stage
    double* upper_combine;  // n/2 pairs: twiddles 2j + 1, n/2 <= j < n, of realft

    Layout(double* points_area, double* tables, std::size_t n, bool prepared)
        : points(points_area),
          last_table(tables),
          combine_table(tables + n),
          small_tables(tables + 2 * n),
          next_table(tables + 3 * n),
          upper_last(prepared ? tables + 4 * n : nullptr),
          upper_combine(prepared ? tables + 5 * n : nullptr)
    {
    }

    // The table of stage s, 3 <= s <= J + 1.
    const double* table(int s, int J) const
    {
        return s == J + 1 ? next_table : small_tables + 2 * ((std::size_t{1} << (s - 2)) - 2);
    }
};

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
// (0, x) and (0, 0), and stage 2 joins them with twiddle w_1.
struct Placement {
    double s, zero, tr, ti;

    explicit Placement(int n) : s(std::sqrt(2.0 / n)), zero(0.0)
    {
        Twiddle w1{1.0, 0.0};
        advance(w1, stage_step(2));
        tr = w1.u * zero - w1.v * zero;
        ti = w1.u * zero + w1.v * zero;
    }

    void put(double* p, double value) const
    {
        const double x = value * s;
        p[0] = zero + tr;
        p[1] = x + ti;
        p[2] = zero - tr;
        p[3] = x - ti;
    }
};

// The placement of every point on its own, in tiles: with g = (hi, mid, lo) in bit fields of
// 4, J - 8 and 4 bits, rev(g) = (rev lo, rev mid, rev hi), so a tile of the 256 points of one mid
// reads 16 runs of 16 consecutive inputs and writes 16 runs of 16 consecutive points, where the
// plain order would read each input from a different cache line.
void place_reversed(const double* src, double* points, int J, const Placement& pl)
{
    constexpr int b = 4;
    constexpr unsigned side = 1u << b;
    const unsigned n = 1u << J;
    if (J < 2 * b) {
        unsigned rev = 0;
        for (unsigned g = 0; g < n; ++g) {
            pl.put(points + 4 * static_cast<std::size_t>(g), src[rev]);
            unsigned bit = n >> 1;
            while (rev & bit) {
                rev ^= bit;
                bit >>= 1;
            }
            rev |= bit;
        }
        return;
    }
    unsigned reversed[side];
    for (unsigned i = 0; i < side; ++i) {
        unsigned r = 0;
        for (int k = 0; k < b; ++k) r |= ((i >> k) & 1u) << (b - 1 - k);
        reversed[i] = r;
    }
    const int mid_bits = J - 2 * b;
    const unsigned mids = 1u << mid_bits;
    unsigned rmid = 0;  // rev(mid) over mid_bits bits
    for (unsigned mid = 0; mid < mids; ++mid) {
        for (unsigned hi = 0; hi < side; ++hi) {
            const std::size_t g0 = (std::size_t{hi} << (J - b)) | (std::size_t{mid} << b);
            const double* in = src + ((static_cast<std::size_t>(rmid) << b) | reversed[hi]);
            double* out = points + 4 * g0;
            for (unsigned lo = 0; lo < side; ++lo)
                pl.put(out + 4 * lo, in[static_cast<std::size_t>(reversed[lo]) << (J - b)]);
        }
        unsigned bit = mids >> 1;
        while (rmid & bit) {
            rmid ^= bit;
            bit >>= 1;
        }
        rmid |= bit;
    }
}

// Phase 1: stages 1 and 2 into the compact points, and every twiddle table. After the bit
// reversal the full transform holds src[i] sqrt(2/n) as the imaginary part of point 4 rev(i) and
// zeros elsewhere; stage 1 keeps its odd points (0, src[rev(g)]) and (0, 0), and stage 2 joins
// each such pair with twiddle w_1. The scale goes onto the input so that the sums grow only as
// far as the result.
//
// The recurrences run side by side in vector lanes: 0 the last stage's first half, 1 the stage
// before it, 2 realft's first half (which starts at twiddle 1, so it waits out the first step
// with a zero step), 3 the small stages 3 .. J one after the other, each from (1, 0). All four
// stand at twiddle index i in pass i (the small stages have even lengths), so all store their
// odd-indexed twiddles in the same passes. The chains are long and serial; the placement runs in
// their shadow.
//
// With src null nothing is placed: only the tables are made.
Ends place_and_tabulate(const double* src, int n, int J, const Layout& w)
{
    const unsigned un = static_cast<unsigned>(n);
    const Placement pl(n);
    unsigned rev = 0;  // rev(g) over J bits
    const auto place = [&](unsigned g) {
        pl.put(w.points + 4 * static_cast<std::size_t>(g), src[rev]);
        unsigned bit = un >> 1;
        while (rev & bit) {
            rev ^= bit;
            bit >>= 1;
        }
        rev |= bit;
    };

    const Step rw = step_of(3.141592653589793 / static_cast<double>(4 * un));
    const Step a_step = stage_step(J + 2), b_step = stage_step(J + 1), s_step = stage_step(3);
    Chains chains{{1.0, 1.0, 1.0 + rw.alpha, 1.0},
                  {0.0, 0.0, rw.beta, 0.0},
                  {},
                  {},
                  {a_step.alpha, b_step.alpha, 0.0, s_step.alpha},
                  {a_step.beta, b_step.beta, 0.0, s_step.beta}};
    double* out0 = w.last_table;
    double* out1 = w.next_table;
    double* out2 = w.combine_table;
    double* out3 = w.small_tables;
    int small_stage = 3;
    unsigned small_end = 4;  // the pass that ends small_stage, 2^(small_stage - 1) after it began
    const bool fused = src != nullptr && n <= kFusedPlacement;
    if (src != nullptr && !fused)
        place_reversed(src, w.points, J, pl);
    else if (fused)
        place(0);
    chains.advance();  // pass 0 stores nothing
    chains.alpha = vec4{a_step.alpha, b_step.alpha, rw.alpha, s_step.alpha};
    chains.beta = vec4{a_step.beta, b_step.beta, rw.beta, s_step.beta};
    for (unsigned i = 1; i < un; ++i) {
        if (fused) place(i);
        if (i & 1) {
            const vec4 u = chains.u, v = chains.v;
            out0[0] = u[0], out0[1] = v[0], out0 += 2;
            out1[0] = u[1], out1[1] = v[1], out1 += 2;
            out2[0] = u[2], out2[1] = v[2], out2 += 2;
            if (small_stage <= J) out3[0] = u[3], out3[1] = v[3], out3 += 2;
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

// Stages first .. last (last - first odd, or one stage when equal pairs are not left) on the
// points C[begin .. end), a range made of whole groups of stage last.
void stages_in_block(const Layout& w, int J, double* C, std::size_t begin, std::size_t end,
                     int first, int last)
{
    int stage = first;
    for (; stage + 1 <= last; stage += 2) {
        const std::size_t h = std::size_t{1} << (stage - 2);
        const double* t1 = w.table(stage, J);
        const double* t2 = w.table(stage + 1, J);
        for (std::size_t g = begin; g < end; g += 4 * h) {
            double* p = C + 2 * g;
            for (std::size_t c = 0; c < h; c += 2) {
                const vec4 w1 = load4(t1 + 2 * c);
                const vec4 w2 = load4(t2 + 2 * c);
                const vec4 w3 = load4(t2 + 2 * (c + h));
                double* q = p + 2 * c;
                vec4 x0 = load4(q);
                vec4 x1 = load4(q + 2 * h);
                vec4 x2 = load4(q + 4 * h);
                vec4 x3 = load4(q + 6 * h);
                const vec4 u1 = real_parts(w1), v1 = imaginary_parts(w1);
                recurrence::butterfly2(x0, x1, u1, v1);
                recurrence::butterfly2(x2, x3, u1, v1);
                recurrence::butterfly2(x0, x2, real_parts(w2), imaginary_parts(w2));
                recurrence::butterfly2(x1, x3, real_parts(w3), imaginary_parts(w3));
                store4(q, x0);
                store4(q + 2 * h, x1);
                store4(q + 4 * h, x2);
                store4(q + 6 * h, x3);
            }
        }
    }
    for (; stage <= last; ++stage) {
        const std::size_t half = std::size_t{1} << (stage - 2);  // butterflies per group
        for (std::size_t g = begin; g < end; g += 2 * half)
            butterflies(C + 2 * g, C + 2 * (g + half), w.table(stage, J),
                        static_cast<unsigned>(half));
    }
}

// Stages first .. first + k - 1 (h = 2^(first-2) >= kTilePoints), tile by tile: a group of
// stage first + k - 1 holds 2^k rows of h points, row r at r h, and these stages pair only points
// in the same column of their group's rows; stage first + j pairs rows r and r + 2^j (bit j of r
// clear) with twiddles c + (r mod 2^j) h of its table, c the column.
void stages_in_tiles(const Layout& w, int J, double* C, std::size_t points, int first, int k)
{
    const std::size_t h = std::size_t{1} << (first - 2);
    const std::size_t rows = std::size_t{1} << k;
    for (std::size_t g = 0; g < points; g += rows * h)
        for (std::size_t c0 = 0; c0 < h; c0 += kTilePoints)
            for (int j = 0; j < k; ++j) {
                const std::size_t apart = std::size_t{1} << j;
                const double* t = w.table(first + j, J);
                for (std::size_t r = 0; r < rows; ++r) {
                    if (r & apart) continue;
                    double* top = C + 2 * (g + r * h + c0);
                    double* bottom = top + 2 * apart * h;
                    const double* tw = t + 2 * ((r & (apart - 1)) * h + c0);
                    for (std::size_t c = 0; c < kTilePoints; c += 2) {
                        const vec4 tt = load4(tw + 2 * c);
                        recurrence::butterfly2(top + 2 * c, bottom + 2 * c, real_parts(tt),
                                               imaginary_parts(tt));
                    }
                }
            }
}

void middle_stages(const Layout& w, int n, int J)
{
    const std::size_t points = 2 * static_cast<std::size_t>(n);
    double* C = w.points;
    // Stage s works in groups of 2^(s-1) points.
    const std::size_t block = std::min(points, kBlockPoints);
    int in_block = 2;
    while (in_block < J + 1 && (std::size_t{1} << in_block) <= block) ++in_block;
    for (std::size_t b = 0; b < points; b += block)
        stages_in_block(w, J, C, b, b + block, 3, in_block);
    for (int stage = in_block + 1; stage <= J + 1; stage += kTileStages)
        stages_in_tiles(w, J, C, points, stage, std::min(kTileStages, J + 2 - stage));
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

// The same twiddles read from a prepared table area.
struct UpperTables {
    const double* a;
    const double* r;

    void next()
    {
        a += 2;
        r += 2;
    }
};

inline double au(const UpperChains& t) { return t.a.u; }
inline double av(const UpperChains& t) { return t.a.v; }
inline double ru(const UpperChains& t) { return t.r.u; }
inline double rv(const UpperChains& t) { return t.r.v; }
inline double au(const UpperTables& t) { return t.a[0]; }
inline double av(const UpperTables& t) { return t.a[1]; }
inline double ru(const UpperTables& t) { return t.r[0]; }
inline double rv(const UpperTables& t) { return t.r[1]; }

// Phase 3: the last stage and realft's combination at once. Butterfly c gives points c and
// c + n; output j needs points j and 2n - 1 - j, so butterflies c and n - 1 - c run together, c
// downwards so that the upper twiddles of both recurrences are met in their own order.
template <typename Upper>
void last_stage_and_combine(const Layout& w, int n, Upper upper, double* dst)
{
    const std::size_t N = static_cast<std::size_t>(n);
    const unsigned un = static_cast<unsigned>(n);
    double* C = w.points;
    for (unsigned c = un / 2; c-- > 0;) {
        const unsigned c2 = un - 1 - c;
        double* lo = C + 2 * static_cast<std::size_t>(c);
        double* hi = C + 2 * static_cast<std::size_t>(c2);
        butterfly(lo, lo + 2 * N, w.last_table[2 * c], w.last_table[2 * c + 1]);
        butterfly(hi, hi + 2 * N, au(upper), av(upper));
        dst[c] = combine(lo, hi + 2 * N, w.combine_table[2 * c], w.combine_table[2 * c + 1]);
        dst[c2] = combine(hi, lo + 2 * N, ru(upper), rv(upper));
        upper.next();
    }
}

int stages_of(int n)
{
    int J = 0;
    while ((1 << J) < n) ++J;  // the 4n-point transform has J + 2 stages
    return J;
}

}  // namespace

void cosine_type4(const double* src, double* dst, double* work, int n)
{
    if (n <= 0) return;  // the real FFT needs at least two values
    if (n < 8) {
        cosine_type4_plain(src, dst, work, n);
        return;
    }
    const int J = stages_of(n);
    const std::size_t N = static_cast<std::size_t>(n);
    const Layout layout(work, work + 4 * N, N, false);
    const Ends ends = place_and_tabulate(src, n, J, layout);
    middle_stages(layout, n, J);
    last_stage_and_combine(layout, n, UpperChains(ends), dst);
}

std::size_t cosine_type4_table_size(int n) { return n < 8 ? 0 : 6 * static_cast<std::size_t>(n); }

void cosine_type4_tables(int n, double* tables)
{
    if (n < 8) return;
    const Layout layout(nullptr, tables, static_cast<std::size_t>(n), true);
    UpperChains upper(place_and_tabulate(nullptr, n, stages_of(n), layout));
    for (int k = 0; k < n / 2; ++k) {
        layout.upper_last[2 * k] = upper.a.u;
        layout.upper_last[2 * k + 1] = upper.a.v;
        layout.upper_combine[2 * k] = upper.r.u;
        layout.upper_combine[2 * k + 1] = upper.r.v;
        upper.next();
    }
}

void cosine_type4(const double* src, double* dst, double* work, const double* tables, int n)
{
    if (n <= 0) return;
    if (n < 8) {
        double plain_work[8 * 8];
        cosine_type4_plain(src, dst, plain_work, n);
        return;
    }
    const int J = stages_of(n);
    // Only read: the phases take their tables through the layout's pointers.
    const Layout layout(work, const_cast<double*>(tables), static_cast<std::size_t>(n), true);
    place_reversed(src, work, J, Placement(n));
    middle_stages(layout, n, J);
    last_stage_and_combine(layout, n, UpperTables{layout.upper_last, layout.upper_combine}, dst);
}

void makebell(int h, double* bp, double* bm)
{
    for (int i = 0; i < h; ++i) {
        const double t = ((i + 0.5) / h + 1.0) * 3.141592653589793 * 0.25;
        bp[i] = sine(t);
        bm[i] = std::sqrt(1.0 - bp[i] * bp[i]);
    }
}

}  // namespace kernels
