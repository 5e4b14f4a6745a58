#include "kernels/hartley.h"

#include <cmath>

#include "kernels/sines.h"

#if defined(__AVX2__)
#include <immintrin.h>
#endif

namespace kernels {

namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kHalfSqrt2 = 0.707106781186547;  // 1/sqrt 2 to 15 digits, as the tables use it
constexpr double kSqrt2 = 1.414213562373095;      // sqrt 2 to 15 digits

// Whether q[0], truncated to an integer, equals n (n >= 1). Compared as a double, so that any
// first entry, NaN or huge ones included, is read without an out-of-range conversion.
bool tables_hold(const double* q, int n)
{
    return q[0] >= n && q[0] < n + 1.0;
}

// Every table of length n (n >= 2), and the key n in q[0]. The Hartley twiddles: cos and sin of
// k theta and of 3k theta, k = 1 .. T, theta = 2 pi / n, in four runs of T from q[1]. The cosine
// butterfly factors a_k = (cos phi - sin phi) / sqrt 2 at q[h + k] and b_k = (cos phi + sin phi)
// / sqrt 2 at q[2h + k], phi = k pi / 2n, k = 0 .. h - 1. Built together, so that q[0] = n always
// means both are there, whichever kernel saw the area last. Each angle is its index times the
// step, rounded once: summed step by step, the angles would drift by an ulp of the step per term
// and the transforms would lose accuracy in proportion to n.
void build_tables(double* q, int n)
{
    q[0] = n;
    const int T = n / 8 - 1, h = n / 2;
    const double theta = 2.0 * kPi / n;
    for (int k = 1; k <= T; ++k) {
        const SineCosine once = sine_cosine(k * theta);
        const SineCosine thrice = sine_cosine(static_cast<double>(3 * k) * theta);
        q[k] = once.cosine;
        q[T + k] = once.sine;
        q[2 * T + k] = thrice.cosine;
        q[3 * T + k] = thrice.sine;
    }
    const double step = kPi / (2.0 * n);
    for (int k = 0; k < h; ++k) {
        const auto [s, c] = sine_cosine(k * step);
        q[h + k] = (c - s) * kHalfSqrt2;
        q[2 * h + k] = (c + s) * kHalfSqrt2;
    }
}

void require_tables(double* q, int n)
{
    if (n >= 2 && !tables_hold(q, n)) build_tables(q, n);
}

// The split-radix stages, depth first. The plain form runs stage after stage over the whole
// array and divides every value by kSqrt2 after each; here a block of length B is taken
// through all its later stages at once, and the divisions are made when a butterfly stores its
// outputs. A value meets the same operations in the same order either way: the half block that
// a butterfly leaves goes on at the next stage (one division on the way), the two quarter
// blocks two stages later (two divisions, the stage between does not touch them). So the
// results are those of the plain form, bit for bit.

inline double over(double v)
{
    return v / kSqrt2;
}

inline double over2(double v)
{
    return over(over(v));
}

template <typename T>
T splat(double v);

template <>
inline double splat<double>(double v)
{
    return v;
}

#if defined(__AVX2__)
using V = __m256d;

template <>
inline V splat<V>(double v)
{
    return _mm256_set1_pd(v);
}

inline V over(V v)
{
    return _mm256_div_pd(v, splat<V>(kSqrt2));
}

inline V over2(V v)
{
    return over(over(v));
}

inline V load(const double* p)
{
    return _mm256_loadu_pd(p);
}

// The four values p[-3] .. p[0], last first.
inline V load_down(const double* p)
{
    return _mm256_permute4x64_pd(_mm256_loadu_pd(p - 3), 0x1B);
}

inline void store(double* p, V v)
{
    _mm256_storeu_pd(p, v);
}

inline void store_down(double* p, V v)
{
    _mm256_storeu_pd(p - 3, _mm256_permute4x64_pd(v, 0x1B));
}

constexpr int kLanes = 4;
#else
constexpr int kLanes = 1;
#endif

// The L-shaped butterfly on the block y[0 .. 4Q - 1], by offsets, with the divisions of its
// stage (and, for the quarter blocks, of the next) applied to what it stores. T is double, or a
// vector whose lanes hold the same position of several blocks.
template <typename T>
inline void offset_0(T* y, long Q)
{
    const T x11 = y[0], x12 = y[Q], x13 = y[2 * Q], x14 = y[3 * Q];
    y[0] = over(x11 + x13);
    y[Q] = over(x12 + x14);
    y[2 * Q] = over2(((x11 - x13) + x12) - x14);
    y[3 * Q] = over2(((x11 - x13) - x12) + x14);
}

template <typename T>
inline void offset_E(T* y, long Q, long E)
{
    const T x11 = y[E], x12 = y[Q + E], x13 = y[2 * Q + E], x14 = y[3 * Q + E];
    y[E] = over(x11 + x13);
    y[Q + E] = over(x12 + x14);
    y[2 * Q + E] = over2((x11 - x13) * splat<T>(kSqrt2));
    y[3 * Q + E] = over2((x12 - x14) * splat<T>(kSqrt2));
}

// Offset j, 0 < j < E, with the twiddles of 2 pi j / 4Q at q[w], q[w + T], q[w + 2T], q[w + 3T].
template <typename T>
inline void offset_j(T* y, long Q, long j, const double* q, long w, long T_)
{
    const T cc1 = splat<T>(q[w]), ss1 = splat<T>(q[w + T_]);
    const T cc3 = splat<T>(q[w + 2 * T_]), ss3 = splat<T>(q[w + 3 * T_]);
    const T x11 = y[j], x12 = y[Q + j], x13 = y[2 * Q + j], x14 = y[3 * Q + j];
    const T x21 = y[Q - j], x22 = y[2 * Q - j], x23 = y[3 * Q - j], x24 = y[4 * Q - j];
    const T t1 = ((x11 - x13) + x21) - x23;
    const T t2 = ((x14 - x12) + x22) - x24;
    const T t3 = ((x11 - x13) - x21) + x23;
    const T t4 = ((x14 - x12) - x22) + x24;
    y[j] = over(x11 + x13);
    y[Q + j] = over(x12 + x14);
    y[Q - j] = over(x21 + x23);
    y[2 * Q - j] = over(x22 + x24);
    y[2 * Q + j] = over2(t1 * cc1 + t2 * ss1);
    y[3 * Q - j] = over2(t1 * ss1 - t2 * cc1);
    y[3 * Q + j] = over2(t3 * cc3 - t4 * ss3);
    y[4 * Q - j] = over2(t3 * ss3 + t4 * cc3);
}

#if defined(__AVX2__)
// Offsets j = from .. E - 1 of the butterfly on the block at y, four at a time: the upward
// streams y[j + kQ], the downward ones y[Q - j + kQ] (k = 0 .. 3), and the twiddles at
// q[ind j + kT], contiguous when ind = 1 (kUnitStride).
template <int kUnitStride>
void vector_offsets(double* y, int Q, int from, int E, int ind, int T, const double* q)
{
    const long Q1 = Q, Q2 = 2L * Q, Q3 = 3L * Q, T1 = T, T2 = 2L * T, T3 = 3L * T;
    double* up = y + from;
    double* down = y + Q - from;
    const double* w = q + static_cast<long>(ind) * from;
    const auto twiddles = [ind](const double* p) {
        return kUnitStride ? load(p) : _mm256_set_pd(p[3 * ind], p[2 * ind], p[ind], p[0]);
    };
    for (int j = from; j < E; j += kLanes, up += kLanes, down -= kLanes, w += kLanes * ind) {
        const V x11 = load(up), x12 = load(up + Q1), x13 = load(up + Q2), x14 = load(up + Q3);
        const V x21 = load_down(down), x22 = load_down(down + Q1);
        const V x23 = load_down(down + Q2), x24 = load_down(down + Q3);
        store(up, over(x11 + x13));
        store(up + Q1, over(x12 + x14));
        store_down(down, over(x21 + x23));
        store_down(down + Q1, over(x22 + x24));
        const V d1 = x11 - x13, d2 = x14 - x12;
        const V t1 = (d1 + x21) - x23, t2 = (d2 + x22) - x24;
        const V t3 = (d1 - x21) + x23, t4 = (d2 - x22) + x24;
        const V cc1 = twiddles(w), ss1 = twiddles(w + T1);
        store(up + Q2, over2(t1 * cc1 + t2 * ss1));
        store_down(down + Q2, over2(t1 * ss1 - t2 * cc1));
        const V cc3 = twiddles(w + T2), ss3 = twiddles(w + T3);
        store(up + Q3, over2(t3 * cc3 - t4 * ss3));
        store_down(down + Q3, over2(t3 * ss3 + t4 * cc3));
    }
}
#endif

// The L-shaped butterfly on x[i0 .. i0 + B - 1], B >= 4, with the divisions of its stage (and,
// for the quarter blocks, of the next) applied to what it stores.
void butterfly(double* x, long i0, int B, int ind, int T, const double* q)
{
    const int Q = B / 4, E = B / 8;
    double* y = x + i0;
    offset_0(y, Q);
    if (Q > 1) offset_E(y, Q, E);
    // Offsets 1 .. E - 1: a few alone, the rest lanes at a time (E - 4 is a multiple of 4).
    const int alone = kLanes > 1 && E > kLanes ? kLanes : E;
    for (int j = 1; j < alone; ++j) offset_j(y, Q, j, q, static_cast<long>(ind) * j, T);
#if defined(__AVX2__)
    if (ind == 1)
        vector_offsets<1>(y, Q, alone, E, 1, T, q);
    else
        vector_offsets<0>(y, Q, alone, E, ind, T, q);
#endif
}

// A block of B values that has been through its earlier stages, taken through all later ones
// in the same depth-first order as block, with B known when compiling. T is double, or a vector
// whose lanes hold the same position of several such blocks: every block of length B meets the
// same operations and the same twiddles. ind = n / B.
template <typename T, int B>
inline void leaf(T* y, int ind, int run, const double* q)
{
    if constexpr (B == 2) {  // the final butterfly and division
        const T a = y[0], b = y[1];
        y[0] = over(a + b);
        y[1] = over(a - b);
    } else if constexpr (B >= 4) {
        constexpr int Q = B / 4, E = B / 8;
        offset_0(y, Q);
        if constexpr (Q > 1) offset_E(y, Q, E);
        for (int j = 1; j < E; ++j) offset_j(y, Q, j, q, static_cast<long>(ind) * j, run);
        leaf<T, B / 2>(y, 2 * ind, run, q);
        leaf<T, B / 4>(y + B / 2, 4 * ind, run, q);
        leaf<T, B / 4>(y + 3 * (B / 4), 4 * ind, run, q);
    }
}

// Blocks of the two leaf lengths (S and S / 2) wait here until a vector's worth of them can be
// finished side by side.
constexpr int kLongestLeaf = 256;

struct Leaves {
    long at[2][kLanes];
    int count[2];
};

#if defined(__AVX2__)
// Rows r0 .. r3 become columns.
inline void transpose(V& r0, V& r1, V& r2, V& r3)
{
    const V a = _mm256_unpacklo_pd(r0, r1), b = _mm256_unpackhi_pd(r0, r1);
    const V c = _mm256_unpacklo_pd(r2, r3), d = _mm256_unpackhi_pd(r2, r3);
    r0 = _mm256_permute2f128_pd(a, c, 0x20);
    r1 = _mm256_permute2f128_pd(b, d, 0x20);
    r2 = _mm256_permute2f128_pd(a, c, 0x31);
    r3 = _mm256_permute2f128_pd(b, d, 0x31);
}

// Finishes the blocks of length S at the given starts, one per lane; when fewer than four
// wait, the first is repeated (it is computed twice and stored twice with the same values).
template <int S>
void finish_leaves(double* x, const long* at, int count, int ind, int run, const double* q)
{
    long p[kLanes];
    for (int l = 0; l < kLanes; ++l) p[l] = at[l < count ? l : 0];
    static_assert(S <= kLongestLeaf);
    V y[S];
    for (int k = 0; k < S; k += kLanes) {
        V r0 = load(x + p[0] + k), r1 = load(x + p[1] + k), r2 = load(x + p[2] + k);
        V r3 = load(x + p[3] + k);
        transpose(r0, r1, r2, r3);
        y[k] = r0, y[k + 1] = r1, y[k + 2] = r2, y[k + 3] = r3;
    }
    leaf<V, S>(y, ind, run, q);
    for (int k = 0; k < S; k += kLanes) {
        V r0 = y[k], r1 = y[k + 1], r2 = y[k + 2], r3 = y[k + 3];
        transpose(r0, r1, r2, r3);
        store(x + p[0] + k, r0), store(x + p[1] + k, r1), store(x + p[2] + k, r2);
        store(x + p[3] + k, r3);
    }
}
#else
template <int S>
void finish_leaves(double* x, const long* at, int count, int ind, int run, const double* q)
{
    for (int l = 0; l < count; ++l) leaf<double, S>(x + at[l], ind, run, q);
}
#endif

// A block of length B = n / ind that has been through its earlier stages: its butterfly, then
// its half and quarter blocks, depth first, down to the leaves of length S and S / 2.
template <int S>
void block(double* x, long i0, int B, int ind, int run, const double* q, Leaves& leaves)
{
    if (B <= S) {
        const int which = B == S ? 0 : 1;
        leaves.at[which][leaves.count[which]++] = i0;
        if (leaves.count[which] == kLanes) {
            if (which == 0) finish_leaves<S>(x, leaves.at[0], kLanes, ind, run, q);
            else finish_leaves<S / 2>(x, leaves.at[1], kLanes, ind, run, q);
            leaves.count[which] = 0;
        }
        return;
    }
    butterfly(x, i0, B, ind, run, q);
    block<S>(x, i0, B / 2, 2 * ind, run, q, leaves);
    block<S>(x, i0 + B / 2, B / 4, 4 * ind, run, q, leaves);
    block<S>(x, i0 + 3 * (B / 4), B / 4, 4 * ind, run, q, leaves);
}

// split_radix for n > S / 2, so that every leaf is S or S / 2 long.
template <int S>
void split_radix_with_leaves(double* x, int n, const double* q)
{
    const int run = n / 8 - 1;
    Leaves leaves{};
    block<S>(x, 0, n, 1, run, q, leaves);
    if (leaves.count[0] > 0) finish_leaves<S>(x, leaves.at[0], leaves.count[0], n / S, run, q);
    if (leaves.count[1] > 0)
        finish_leaves<S / 2>(x, leaves.at[1], leaves.count[1], n / (S / 2), run, q);
}

// The stages of hartley for n >= 8 on tables already built; the output in bit-reversed order.
// Long leaves do more of the work in vector lanes, but the last few are padded: short arrays
// take short leaves.
void split_radix(double* x, int m, const double* q)
{
    const int n = 1 << m, run = n / 8 - 1;
    if (n == 8) leaf<double, 8>(x, 1, run, q);
    else if (n == 16) leaf<double, 16>(x, 1, run, q);
    else if (n == 32) leaf<double, 32>(x, 1, run, q);
    else if (n <= 1024) split_radix_with_leaves<64>(x, n, q);
    else if (n <= 2048) split_radix_with_leaves<128>(x, n, q);
    else split_radix_with_leaves<kLongestLeaf>(x, n, q);
}

// The position that index i of n = 2^m values takes in the bit-reversed order, found from that
// of i - 1: adding 1 to i clears its trailing ones and sets the next bit, so the reversed index
// changes in the mirrored bits.
inline int next_reversed(int r, int i, int n)
{
    return r ^ (n - (n >> (__builtin_ctz(static_cast<unsigned>(i)) + 1)));
}

// The bit-reversal permutation of x[0 .. n-1] in place: a pure exchange of values, whichever
// order the pairs are swapped in. Long arrays are taken in tiles: with i = a S + 8c + d (a and d
// three bits each, S = n/8), the 64 values of one middle part c go, transposed, to the middle
// part reversed(c) and back, so that every cache line read or written is used whole.
void reverse_bits(double* x, int n)
{
    if (n < 64) {
        for (int i = 1, r = n / 2; i < n; ++i, r = next_reversed(r, i, n))
            if (i < r) {
                const double v = x[i];
                x[i] = x[r];
                x[r] = v;
            }
        return;
    }
    static constexpr int kReversed3[8] = {0, 4, 2, 6, 1, 5, 3, 7};
    const long S = n / 8;
    const int middles = n / 64;
    for (int c = 0, rc = 0; c < middles; ++c, rc = next_reversed(rc, c, middles)) {
        if (rc < c) continue;
#if defined(__AVX2__)
        // Row d of a tile is row reversed(d) of the array; its transpose, row a, goes to row
        // reversed(a). Both tiles are read before either is written.
        V t[2][16];
        for (int side = 0; side < 2; ++side) {
            const double* from = x + 8 * (side == 0 ? c : rc);
            for (int half = 0; half < 2; ++half)
                for (int quad = 0; quad < 2; ++quad) {
                    V* r = t[side] + 8 * half + 4 * quad;  // rows 4 quad .. 4 quad + 3, one half
                    for (int d = 0; d < 4; ++d)
                        r[d] = load(from + kReversed3[4 * quad + d] * S + 4 * half);
                    transpose(r[0], r[1], r[2], r[3]);
                }
        }
        for (int side = 0; side < 2; ++side) {
            double* to = x + 8 * (side == 0 ? rc : c);
            for (int half = 0; half < 2; ++half)
                for (int a = 0; a < 4; ++a)
                    for (int quad = 0; quad < 2; ++quad)
                        store(to + kReversed3[4 * half + a] * S + 4 * quad,
                              t[side][8 * half + 4 * quad + a]);
        }
#else
        double a_tile[64], b_tile[64];
        for (int a = 0; a < 8; ++a)
            for (int d = 0; d < 8; ++d) {
                a_tile[8 * a + d] = x[a * S + 8 * c + d];
                b_tile[8 * a + d] = x[a * S + 8 * rc + d];
            }
        for (int a = 0; a < 8; ++a)
            for (int d = 0; d < 8; ++d) {
                const int from = 8 * kReversed3[d] + kReversed3[a];
                x[a * S + 8 * rc + d] = a_tile[from];
                x[a * S + 8 * c + d] = b_tile[from];
            }
#endif
    }
}

// hartley on tables already built for n = 2^m, except that for n >= 8 the outputs are left in
// bit-reversed order: the true output k is x[reversed(k)]. Returns whether they are.
bool transform_unordered(double* x, int m, const double* q)
{
    const int n = 1 << m;
    if (n == 2) {
        const double a = x[0], b = x[1];
        x[1] = (a - b) * kHalfSqrt2;
        x[0] = (a + b) * kHalfSqrt2;
    } else if (n == 4) {
        const double a = x[0], b = x[1], c = x[2], d = x[3];
        const double f = (a + c) * 0.5, g = (b + d) * 0.5, p = (b - d) * 0.5, r = (a - c) * 0.5;
        x[0] = f + g;
        x[1] = r + p;
        x[3] = r - p;
        x[2] = f - g;
    } else if (n >= 8) {
        split_radix(x, m, q);
        return true;
    }
    return false;
}

// The sine transforms are the cosine ones with the odd-indexed values negated and the order
// reversed on one side. Both are exact, so they are folded into the cosine transforms' own
// passes: kSine selects them.

// t[k] = x[2k] and t[h + k] = x[n - 1 - 2k], k = 0 .. h - 1 (h = n/2): the even-indexed values
// in order, then the odd-indexed ones backwards, these negated when kSine.
template <bool kSine>
void split_even_odd(const double* x, double* t, int n)
{
    const int h = n / 2;
    int k = 0;
#if defined(__AVX2__)
    const V sign = splat<V>(kSine ? -0.0 : 0.0);
    for (; k + kLanes <= h; k += kLanes) {
        const V v0 = load(x + 2 * k), v1 = load(x + 2 * k + 4);
        store(t + k, _mm256_permute4x64_pd(_mm256_unpacklo_pd(v0, v1), 0xD8));
        // x[n-8-2k .. n-1-2k]: its odd-indexed values, last first.
        const V w0 = load(x + n - 8 - 2 * k), w1 = load(x + n - 4 - 2 * k);
        const V odd = _mm256_permute4x64_pd(_mm256_unpackhi_pd(w0, w1), 0x27);
        store(t + h + k, _mm256_xor_pd(odd, sign));
    }
#endif
    for (; k < h; ++k) {
        t[k] = x[2 * k];
        t[h + k] = kSine ? -x[n - 1 - 2 * k] : x[n - 1 - 2 * k];
    }
}

// The inverse of split_even_odd: x[2k] = t[k] and x[n - 1 - 2k] = t[h + k], negated when kSine.
template <bool kSine>
void merge_even_odd(const double* t, double* x, int n)
{
    const int h = n / 2;
    int k = 0;
#if defined(__AVX2__)
    const V sign = splat<V>(kSine ? -0.0 : 0.0);
    for (; k + kLanes <= h; k += kLanes) {
        // x[2k + 2i] = t[k + i] and x[2k + 1 + 2i] = t[n - 1 - k - i], i = 0 .. 3.
        const V e = load(t + k), o = _mm256_xor_pd(load_down(t + n - 1 - k), sign);
        const V lo = _mm256_unpacklo_pd(e, o), hi = _mm256_unpackhi_pd(e, o);
        store(x + 2 * k, _mm256_permute2f128_pd(lo, hi, 0x20));
        store(x + 2 * k + 4, _mm256_permute2f128_pd(lo, hi, 0x31));
    }
#endif
    for (; k < h; ++k) {
        x[2 * k] = t[k];
        x[n - 1 - 2 * k] = kSine ? -t[h + k] : t[h + k];
    }
}

// The cosine butterflies: out[0] = in[0], out[h] = in[h], and for k = 1 .. h - 1
// out[k] = a_k in[k] + b_k in[n - k], out[n - k] = b_k in[k] - a_k in[n - k], with a_k = q[h + k]
// and b_k = q[2h + k]. kReversedIn reads in[n - 1 - i] for in[i], kReversedOut writes
// out[n - 1 - i] for out[i].
template <bool kReversedIn, bool kReversedOut>
void rotate_pairs(const double* in, double* out, int n, const double* q)
{
    const int h = n / 2;
    const double* a = q + h;
    const double* b = q + 2 * h;
    const auto from = [in, n](int i) { return in[kReversedIn ? n - 1 - i : i]; };
    const auto to = [out, n](int i) -> double& { return out[kReversedOut ? n - 1 - i : i]; };
    const auto pair = [&](int k) {
        const double u = from(k), v = from(n - k);
        to(k) = a[k] * u + b[k] * v;
        to(n - k) = b[k] * u - a[k] * v;
    };
    to(0) = from(0);
    to(h) = from(h);
    int k = 1;
#if defined(__AVX2__)
    for (; k < h && k < kLanes; ++k) pair(k);
    // Lanes k .. k + 3 of the upward stream sit at in[k ..], of the downward one at in[n - k]
    // and below; reversed, the two swap their direction and move by one.
    for (; k + kLanes <= h; k += kLanes) {
        const V u = kReversedIn ? load_down(in + n - 1 - k) : load(in + k);
        const V v = kReversedIn ? load(in + k - 1) : load_down(in + n - k);
        const V ak = load(a + k), bk = load(b + k);
        const V first = ak * u + bk * v, second = bk * u - ak * v;
        if (kReversedOut) {
            store_down(out + n - 1 - k, first);
            store(out + k - 1, second);
        } else {
            store(out + k, first);
            store_down(out + n - k, second);
        }
    }
#endif
    for (; k < h; ++k) pair(k);
}

// dct, or dst when kSine.
template <bool kSine>
void cosine_ii(double* x, double* t, int m, double* q)
{
    const int n = 1 << m;
    require_tables(q, n);
    if (n == 1) t[0] = x[0];
    split_even_odd<kSine>(x, t, n);
    if (transform_unordered(t, m, q)) reverse_bits(t, n);
    rotate_pairs<false, kSine>(t, x, n, q);
}

// idct, or idst when kSine.
template <bool kSine>
void cosine_iii(double* x, double* t, int m, double* q)
{
    const int n = 1 << m;
    require_tables(q, n);
    rotate_pairs<kSine, false>(x, t, n, q);
    if (transform_unordered(t, m, q)) reverse_bits(t, n);
    merge_even_odd<kSine>(t, x, n);
}

}  // namespace

void hartley(double* x, int m, double* q)
{
    if (m >= 3) require_tables(q, 1 << m);
    if (transform_unordered(x, m, q)) reverse_bits(x, 1 << m);
}

void dct(double* x, double* t, int m, double* q)
{
    cosine_ii<false>(x, t, m, q);
}

void idct(double* x, double* t, int m, double* q)
{
    cosine_iii<false>(x, t, m, q);
}

void dst(double* x, double* t, int m, double* q)
{
    cosine_ii<true>(x, t, m, q);
}

void idst(double* x, double* t, int m, double* q)
{
    cosine_iii<true>(x, t, m, q);
}

}  // namespace kernels
