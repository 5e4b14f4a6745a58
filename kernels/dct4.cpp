#include "kernels/dct4.h"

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
using recurrence::Twiddle;
using recurrence::butterfly;
using recurrence::Step;
using recurrence::step_of;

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
#if defined(__AVX__)
    for (; c + 2 <= count; c += 2) {
        const __m256d w = _mm256_loadu_pd(t + 2 * c);
        recurrence::butterfly2(top + 2 * c, bottom + 2 * c, _mm256_movedup_pd(w), _mm256_permute_pd(w, 0xF));
    }
#endif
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

}  // namespace

void cosine_type4(const double* src, double* dst, double* work, int n)
{
    if (n <= 0) return;  // the real FFT needs at least two values
    if (n < 8) {
        cosine_type4_plain(src, dst, work, n);
        return;
    }
    int J = 0;
    while ((1 << J) < n) ++J;
    const int last = J + 2;  // stages of the 4n-point transform
    const unsigned un = static_cast<unsigned>(n);
    double* C = work;

    // The scale sqrt(2/n) goes onto the input: the sums then grow only as far as the result.
    const double s = std::sqrt(2.0 / n);

    // Stages 1 and 2 at once. After the bit reversal the full transform holds src[i] as the
    // imaginary part of point 4 rev(i) and zeros elsewhere; stage 1 keeps its odd points
    // (0, src[rev(g)]) and (0, 0), and stage 2 joins each such pair with twiddle w_1.
    Twiddle w1{1.0, 0.0};
    advance(w1, stage_step(2));
    const double zero = 0.0;
    const double tr = w1.u * zero - w1.v * zero;
    const double ti = w1.u * zero + w1.v * zero;
    unsigned rev = 0;  // rev(g) over J bits
    const auto place = [&](unsigned g) {
        const double x = src[rev] * s;
        double* p = C + 4 * static_cast<std::size_t>(g);
        p[0] = zero + tr;
        p[1] = x + ti;
        p[2] = zero - tr;
        p[3] = x - ti;
        unsigned bit = un >> 1;
        while (rev & bit) {
            rev ^= bit;
            bit >>= 1;
        }
        rev |= bit;
    };

    // The odd twiddles of every table, the recurrences run side by side in vector lanes: 0 the
    // last stage's first half, 1 the stage before it, 2 realft's first half (which starts at
    // twiddle 1, so it waits out the first step with a zero step), 3 the small stages 3 .. J one
    // after the other, each from (1, 0). All four stand at twiddle index i in pass i (the small
    // stages have even lengths), so all store their odd-indexed twiddles in the same passes. The
    // chains are long and serial; the placement of stages 1 and 2 runs in their shadow.
    const std::size_t N = static_cast<std::size_t>(n);
    double* last_table = work + 4 * N;     // n/2 pairs: c < n/2 of stage `last`
    double* combine_table = work + 5 * N;  // n/2 pairs: j < n/2 of realft
    double* small_tables = work + 6 * N;   // stages 3 .. J, n/2 - 2 pairs in all
    double* next_table = work + 7 * N;     // n/2 pairs of stage J + 1
    const Step rw = step_of(3.141592653589793 / static_cast<double>(4 * un));
    const Step a_step = stage_step(last), b_step = stage_step(last - 1), s_step = stage_step(3);
    Chains chains{{1.0, 1.0, 1.0 + rw.alpha, 1.0}, {0.0, 0.0, rw.beta, 0.0}, {}, {},
                  {a_step.alpha, b_step.alpha, 0.0, s_step.alpha},
                  {a_step.beta, b_step.beta, 0.0, s_step.beta}};
    double* out0 = last_table;
    double* out1 = next_table;
    double* out2 = combine_table;
    double* out3 = small_tables;
    int small_stage = 3;
    unsigned small_end = 4;  // the pass that ends small_stage, 2^(small_stage - 1) after it began
    const bool fused = n <= kFusedPlacement;
    if (!fused)
        for (unsigned g = 0; g < un; ++g) place(g);
    else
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
    const Twiddle A = chains.lane<0>(), R = chains.lane<2>();

    // Stages 3 .. J + 1 from the tables, two at a time where vectors allow: the butterflies of
    // stage s + 1 on a block of 4h points (h = 2^(s-2)) take only what stage s made in that block.
    const auto table = [&](int s) {
        return s == last - 1 ? next_table : small_tables + 2 * ((std::size_t{1} << (s - 2)) - 2);
    };
    int stage = 3;
#if defined(__AVX__)
    for (; stage + 1 < last; stage += 2) {
        const std::size_t h = std::size_t{1} << (stage - 2);
        const double* t1 = table(stage);
        const double* t2 = table(stage + 1);
        for (std::size_t g = 0; g < 2 * N; g += 4 * h) {
            double* p = C + 2 * g;
            for (std::size_t c = 0; c < h; c += 2) {
                const __m256d w1 = _mm256_loadu_pd(t1 + 2 * c);
                const __m256d w2 = _mm256_loadu_pd(t2 + 2 * c);
                const __m256d w3 = _mm256_loadu_pd(t2 + 2 * (c + h));
                double* q = p + 2 * c;
                __m256d x0 = _mm256_loadu_pd(q);
                __m256d x1 = _mm256_loadu_pd(q + 2 * h);
                __m256d x2 = _mm256_loadu_pd(q + 4 * h);
                __m256d x3 = _mm256_loadu_pd(q + 6 * h);
                const __m256d u1 = _mm256_movedup_pd(w1), v1 = _mm256_permute_pd(w1, 0xF);
                recurrence::butterfly2(x0, x1, u1, v1);
                recurrence::butterfly2(x2, x3, u1, v1);
                recurrence::butterfly2(x0, x2, _mm256_movedup_pd(w2), _mm256_permute_pd(w2, 0xF));
                recurrence::butterfly2(x1, x3, _mm256_movedup_pd(w3), _mm256_permute_pd(w3, 0xF));
                _mm256_storeu_pd(q, x0);
                _mm256_storeu_pd(q + 2 * h, x1);
                _mm256_storeu_pd(q + 4 * h, x2);
                _mm256_storeu_pd(q + 6 * h, x3);
            }
        }
    }
#endif
    for (; stage < last; ++stage) {
        const std::size_t half = std::size_t{1} << (stage - 2);  // butterflies per group
        for (std::size_t g = 0; g < 2 * N; g += 2 * half)
            butterflies(C + 2 * g, C + 2 * (g + half), table(stage), static_cast<unsigned>(half));
    }

    // The last stage and realft's combination at once. Butterfly c gives points c and c + n;
    // output j needs points j and 2n - 1 - j, so butterflies c and n - 1 - c run together, c
    // downwards so that the upper twiddles of both recurrences are met in their own order.
    Twiddle a = A;  // stage twiddle n, advanced to n + 1 below
    Twiddle r = R;  // realft twiddle n
    advance(a, a_step);
    advance(r, rw);
    for (unsigned c = un / 2; c-- > 0;) {
        const unsigned c2 = un - 1 - c;
        double* lo = C + 2 * static_cast<std::size_t>(c);
        double* hi = C + 2 * static_cast<std::size_t>(c2);
        butterfly(lo, lo + 2 * N, last_table[2 * c], last_table[2 * c + 1]);
        butterfly(hi, hi + 2 * N, a.u, a.v);
        dst[c] = combine(lo, hi + 2 * N, combine_table[2 * c], combine_table[2 * c + 1]);
        dst[c2] = combine(hi, lo + 2 * N, r.u, r.v);
        advance(a, a_step);
        advance(a, a_step);
        advance(r, rw);
        advance(r, rw);
    }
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
