#include "kernels/hartley.h"
#include "kernels/levels.h"

#include <algorithm>
#include <cmath>

#include "kernels/hartley_pieces.h"
#include "kernels/sines.h"
#include "kernels/split_radix.h"

// The code of this object's level (kernels/levels.h).
namespace kernels::MULTISCALE_LEVEL {

namespace {

using hartley_parts::kRootHalf;
using hartley_parts::kVectorWidth;
using hartley_parts::load_down;
using hartley_parts::reverse_bits_tiles;
using hartley_parts::split_radix;
using hartley_parts::store_down;
using hartley_parts::tables_hold;

constexpr double kPi = 3.141592653589793;

// Every table of length n (n >= 2), and the key n in q[0]: the Hartley twiddles of each block
// length and the cosine butterfly factors (kernels/hartley_pieces.h), built together, so that
// q[0] = n always means both are there, whichever kernel saw the area last.
void build_tables(double* q, int n)
{
    q[0] = n;
    hartley_parts::build_table_entries(q, n, 0, hartley_parts::table_entries(n));
}

void require_tables(double* q, int n)
{
    if (n >= 2 && !tables_hold(q, n)) build_tables(q, n);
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
    const double scale = hartley_parts::inverse_root(n);
    if (n < 64) {
        for (int i = 1, r = n / 2; i < n; ++i, r = next_reversed(r, i, n))
            if (i < r) {
                const double v = x[i];
                x[i] = x[r];
                x[r] = v;
            }
        for (int i = 0; i < n; ++i) x[i] *= scale;
        return;
    }
    reverse_bits_tiles(x, n, scale, 0, n / 64);
}

}  // namespace

int hartley_parts::table_entries(int n)
{
    int entries = first_copied(n);
    for (int B = n / 2; B >= 16; B /= 2) entries += B / 8 - 1;
    return entries;
}

int hartley_parts::first_copied(int n) { return std::max(n / 8 - 1, 0) + n / 2; }

// Entries of the first run: the twiddles of length n (k = i + 1 for i < T), then the butterfly
// factors (k = i - T). Each angle is its index times the step, rounded once: summed step by step,
// the angles would drift by an ulp of the step per term and the transforms would lose accuracy in
// proportion to n. Entries of the second run copy the twiddles of length n at k = j n / B into
// those of each shorter block length B, level after level.
void hartley_parts::build_table_entries(double* q, int n, int begin, int end)
{
    const int T = std::max(n / 8 - 1, 0), h = n / 2, first = first_copied(n);
    const double theta = 2.0 * kPi / n;
    for (int k = begin + 1; k <= std::min(T, end); ++k) {
        const SineCosine once = sine_cosine(k * theta);
        const SineCosine thrice = sine_cosine(static_cast<double>(3 * k) * theta);
        q[k] = once.cosine;
        q[T + k] = once.sine;
        q[2 * T + k] = thrice.cosine;
        q[3 * T + k] = thrice.sine;
    }
    const double step = kPi / (2.0 * n);
    for (int k = std::max(begin - T, 0); k < std::min(end, first) - T; ++k) {
        const auto [s, c] = sine_cosine(k * step);
        q[n + k] = (c - s) * kRootHalf;
        q[n + h + k] = (c + s) * kRootHalf;
    }
    // Entry first + i of the copies: level after level from B = n/2 down to 16, T_B = B/8 - 1
    // entries each.
    int i = first;
    for (int B = n / 2; B >= 16 && i < end; i += B / 8 - 1, B /= 2) {
        const int TB = B / 8 - 1, ind = n / B;
        if (i + TB <= begin) continue;
        double* w = q + level_offset(n, B);
        for (int j = std::max(begin - i, 0) + 1; j <= std::min(TB, end - i); ++j) {
            w[j] = q[ind * j];
            w[TB + j] = q[ind * j + T];
            w[2 * TB + j] = q[ind * j + 2 * T];
            w[3 * TB + j] = q[ind * j + 3 * T];
        }
    }
}

bool hartley_parts::tables_hold(const double* q, int n) { return q[0] >= n && q[0] < n + 1.0; }

double hartley_parts::inverse_root(int n)
{
    const int m = __builtin_ctz(static_cast<unsigned>(n));
    return std::ldexp(m % 2 ? kRootHalf : 1.0, -(m / 2));
}

[[gnu::noinline]] void hartley_parts::reverse_bits_tiles(double* x, int n, double scale, int begin,
                                                         int end)
{
    const vec4 s = splat4(scale);
    static constexpr int kReversed3[8] = {0, 4, 2, 6, 1, 5, 3, 7};
    const long S = n / 8;
    const int middles = n / 64;
    int first = 0;  // reversed(begin) over log2(middles) bits
    for (int bit = 1, mirrored = middles / 2; bit < middles; bit *= 2, mirrored /= 2)
        if (begin & bit) first |= mirrored;
    for (int c = begin, rc = first; c < end; ++c, rc = next_reversed(rc, c, middles)) {
        if (rc < c) continue;
        // Row d of a tile is row reversed(d) of the array; its transpose, row a, goes to row
        // reversed(a). Both tiles are read before either is written.
        vec4 t[2][16];
        for (int side = 0; side < 2; ++side) {
            const double* from = x + 8 * (side == 0 ? c : rc);
            for (int half = 0; half < 2; ++half)
                for (int quad = 0; quad < 2; ++quad) {
                    vec4* r = t[side] + 8 * half + 4 * quad;  // rows 4 quad .. 4 quad + 3, one half
                    for (int d = 0; d < 4; ++d)
                        r[d] = load4(from + kReversed3[4 * quad + d] * S + 4 * half);
                    hartley_parts::transpose4(r[0], r[1], r[2], r[3]);
                }
        }
        for (int side = 0; side < 2; ++side) {
            double* to = x + 8 * (side == 0 ? rc : c);
            for (int half = 0; half < 2; ++half)
                for (int a = 0; a < 4; ++a)
                    for (int quad = 0; quad < 2; ++quad)
                        store4(to + kReversed3[4 * half + a] * S + 4 * quad,
                               t[side][8 * half + 4 * quad + a] * s);
        }
    }
}

namespace {

// hartley on tables already built for n = 2^m, except that for n >= 8 the outputs are left in
// bit-reversed order: the true output k is x[reversed(k)]. Returns whether they are.
bool transform_unordered(double* x, int m, const double* q)
{
    const int n = 1 << m;
    if (n == 2) {
        const double a = x[0], b = x[1];
        x[1] = (a - b) * kRootHalf;
        x[0] = (a + b) * kRootHalf;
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
//
// Each pass below runs k = begin .. end - 1 of 0 .. h - 1 (h = n/2), the whole range on the serial
// route and parts of it on the shared one (kernels/hartley_shared.cpp). They are kept out of
// line, so that both routes run one compiled body: inlined copies may order the operands of an
// add differently, which picks the other NaN where both are NaN.

// t[k] = x[2k] and t[h + k] = x[n - 1 - 2k], k = begin .. end - 1: the even-indexed values
// in order, then the odd-indexed ones backwards, these negated when kSine.
template <bool kSine>
[[gnu::noinline]] void split_even_odd(const double* x, double* t, int n, int begin, int end)
{
    const int h = n / 2;
    int k = begin;
    for (; k + kVectorWidth <= end; k += kVectorWidth) {
        const vec4 v0 = load4(x + 2 * k), v1 = load4(x + 2 * k + 4);
        store4(t + k, __builtin_shufflevector(v0, v1, 0, 2, 4, 6));
        // x[n-8-2k .. n-1-2k]: its odd-indexed values, last first.
        const vec4 w0 = load4(x + n - 8 - 2 * k), w1 = load4(x + n - 4 - 2 * k);
        const vec4 odd = __builtin_shufflevector(w0, w1, 7, 5, 3, 1);
        store4(t + h + k, kSine ? -odd : odd);
    }
    for (; k < end; ++k) {
        t[k] = x[2 * k];
        t[h + k] = kSine ? -x[n - 1 - 2 * k] : x[n - 1 - 2 * k];
    }
}

// The inverse of split_even_odd: x[2k] = t[k] and x[n - 1 - 2k] = t[h + k], negated when kSine.
template <bool kSine>
[[gnu::noinline]] void merge_even_odd(const double* t, double* x, int n, int begin, int end)
{
    const int h = n / 2;
    int k = begin;
    for (; k + kVectorWidth <= end; k += kVectorWidth) {
        // x[2k + 2i] = t[k + i] and x[2k + 1 + 2i] = t[n - 1 - k - i], i = 0 .. 3.
        const vec4 e = load4(t + k), down = load_down(t + n - 1 - k);
        const vec4 o = kSine ? -down : down;
        store4(x + 2 * k, __builtin_shufflevector(e, o, 0, 4, 1, 5));
        store4(x + 2 * k + 4, __builtin_shufflevector(e, o, 2, 6, 3, 7));
    }
    for (; k < end; ++k) {
        x[2 * k] = t[k];
        x[n - 1 - 2 * k] = kSine ? -t[h + k] : t[h + k];
    }
}

// The cosine butterflies: out[0] = in[0], out[h] = in[h], and for k = 1 .. h - 1
// out[k] = a_k in[k] + b_k in[n - k], out[n - k] = b_k in[k] - a_k in[n - k], with a_k = q[n + k]
// and b_k = q[n + h + k]. kReversedIn reads in[n - 1 - i] for in[i], kReversedOut writes
// out[n - 1 - i] for out[i].
template <bool kReversedIn, bool kReversedOut>
[[gnu::noinline]] void rotate_pairs(const double* in, double* out, int n, const double* q,
                                    int begin, int end)
{
    const int h = n / 2;
    const double* a = q + n;
    const double* b = q + n + h;
    const auto from = [in, n](int i) { return in[kReversedIn ? n - 1 - i : i]; };
    const auto to = [out, n](int i) -> double& { return out[kReversedOut ? n - 1 - i : i]; };
    const auto pair = [&](int k) {
        const double u = from(k), v = from(n - k);
        to(k) = a[k] * u + b[k] * v;
        to(n - k) = b[k] * u - a[k] * v;
    };
    int k = begin;
    if (begin == 0) {
        to(0) = from(0);
        to(h) = from(h);
        for (k = 1; k < end && k < kVectorWidth; ++k) pair(k);
    }
    // Lanes k .. k + 3 of the upward stream sit at in[k ..], of the downward one at in[n - k]
    // and below; reversed, the two swap their direction and move by one.
    for (; k + kVectorWidth <= end; k += kVectorWidth) {
        const vec4 u = kReversedIn ? load_down(in + n - 1 - k) : load4(in + k);
        const vec4 v = kReversedIn ? load4(in + k - 1) : load_down(in + n - k);
        const vec4 ak = load4(a + k), bk = load4(b + k);
        const vec4 first = ak * u + bk * v, second = bk * u - ak * v;
        if (kReversedOut) {
            store_down(out + n - 1 - k, first);
            store4(out + k - 1, second);
        } else {
            store4(out + k, first);
            store_down(out + n - k, second);
        }
    }
    for (; k < end; ++k) pair(k);
}

// dct, or dst when kSine.
template <bool kSine>
void cosine_ii(double* x, double* t, int m, double* q)
{
    const int n = 1 << m;
    require_tables(q, n);
    if (n == 1) t[0] = x[0];
    split_even_odd<kSine>(x, t, n, 0, n / 2);
    if (transform_unordered(t, m, q)) reverse_bits(t, n);
    rotate_pairs<false, kSine>(t, x, n, q, 0, n / 2);
}

// idct, or idst when kSine.
template <bool kSine>
void cosine_iii(double* x, double* t, int m, double* q)
{
    const int n = 1 << m;
    require_tables(q, n);
    rotate_pairs<kSine, false>(x, t, n, q, 0, n / 2);
    if (transform_unordered(t, m, q)) reverse_bits(t, n);
    merge_even_odd<kSine>(t, x, n, 0, n / 2);
}

}  // namespace

namespace hartley_parts {

void split_even_odd_part(const double* x, double* t, int n, bool sine, int begin, int end)
{
    if (sine)
        split_even_odd<true>(x, t, n, begin, end);
    else
        split_even_odd<false>(x, t, n, begin, end);
}

void merge_even_odd_part(const double* t, double* x, int n, bool sine, int begin, int end)
{
    if (sine)
        merge_even_odd<true>(t, x, n, begin, end);
    else
        merge_even_odd<false>(t, x, n, begin, end);
}

void rotate_pairs_part(const double* in, double* out, int n, const double* q, bool reversed_in,
                       bool reversed_out, int begin, int end)
{
    if (reversed_in)
        rotate_pairs<true, false>(in, out, n, q, begin, end);
    else if (reversed_out)
        rotate_pairs<false, true>(in, out, n, q, begin, end);
    else
        rotate_pairs<false, false>(in, out, n, q, begin, end);
}

}  // namespace hartley_parts

void prepare_tables(double* q, int m) { require_tables(q, 1 << m); }

// Long transforms go the shared route once their tables are built.

void hartley(double* x, int m, double* q)
{
    if (const int workers = hartley_parts::workers_for_length(m); workers > 1) {
        hartley_parts::prepare_tables_shared(q, m, workers);
        hartley_parts::hartley_shared(x, m, q, workers);
    } else {
        if (m >= 3) require_tables(q, 1 << m);
        if (transform_unordered(x, m, q)) reverse_bits(x, 1 << m);
    }
}

namespace {

// dct or dst (kSine), idct or idst: shared over threads from 2^18 values, else serial.
template <bool kSine>
void type_ii(double* x, double* t, int m, double* q)
{
    if (const int workers = hartley_parts::workers_for_length(m); workers > 1) {
        hartley_parts::prepare_tables_shared(q, m, workers);
        hartley_parts::cosine_ii_shared(x, t, m, q, kSine, workers);
    } else {
        cosine_ii<kSine>(x, t, m, q);
    }
}

template <bool kSine>
void type_iii(double* x, double* t, int m, double* q)
{
    if (const int workers = hartley_parts::workers_for_length(m); workers > 1) {
        hartley_parts::prepare_tables_shared(q, m, workers);
        hartley_parts::cosine_iii_shared(x, t, m, q, kSine, workers);
    } else {
        cosine_iii<kSine>(x, t, m, q);
    }
}

}  // namespace

void dct(double* x, double* t, int m, double* q) { type_ii<false>(x, t, m, q); }
void idct(double* x, double* t, int m, double* q) { type_iii<false>(x, t, m, q); }
void dst(double* x, double* t, int m, double* q) { type_ii<true>(x, t, m, q); }
void idst(double* x, double* t, int m, double* q) { type_iii<true>(x, t, m, q); }

}  // namespace kernels::MULTISCALE_LEVEL

#if MULTISCALE_ENTRIES
namespace kernels {
MULTISCALE_LEVEL_DECLARE(prepare_tables)
MULTISCALE_LEVEL_DECLARE(hartley)
MULTISCALE_LEVEL_DECLARE(dct)
MULTISCALE_LEVEL_DECLARE(idct)
MULTISCALE_LEVEL_DECLARE(dst)
MULTISCALE_LEVEL_DECLARE(idst)

void prepare_tables(double* q, int m) { MULTISCALE_AT_LEVEL(prepare_tables)(q, m); }

void hartley(double* x, int m, double* q) { MULTISCALE_AT_LEVEL(hartley)(x, m, q); }

void dct(double* x, double* t, int m, double* q) { MULTISCALE_AT_LEVEL(dct)(x, t, m, q); }

void idct(double* x, double* t, int m, double* q) { MULTISCALE_AT_LEVEL(idct)(x, t, m, q); }

void dst(double* x, double* t, int m, double* q) { MULTISCALE_AT_LEVEL(dst)(x, t, m, q); }

void idst(double* x, double* t, int m, double* q) { MULTISCALE_AT_LEVEL(idst)(x, t, m, q); }
}  // namespace kernels
#endif
