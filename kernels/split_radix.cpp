#include "kernels/split_radix.h"
#include "kernels/levels.h"

#include <type_traits>

// The code of this object's level (kernels/levels.h).
namespace kernels::MULTISCALE_LEVEL::hartley_parts {

namespace {

// The split-radix stages, depth first. The plain form runs stage after stage over the whole
// array; here a block of length B is taken through all its later stages at once. A value meets
// the same operations in the same order either way: the half block that a butterfly leaves goes
// on at the next stage, the two quarter blocks two stages later (the stage between does not
// touch them). So the results are those of the plain form, bit for bit. No stage scales: the
// bit reversal after them multiplies by 1/sqrt n once.

template <typename T>
inline T splat(double v)
{
    if constexpr (std::is_same_v<T, vec4>)
        return splat4(v);
    else
        return v;
}

// The L-shaped butterfly on the block y[0 .. 4Q - 1], by offsets. T is double, or a vector whose
// lanes hold the same position of several blocks.
template <typename T>
inline void offset_0(T* y, long Q)
{
    const T x11 = y[0], x12 = y[Q], x13 = y[2 * Q], x14 = y[3 * Q];
    y[0] = x11 + x13;
    y[Q] = x12 + x14;
    y[2 * Q] = ((x11 - x13) + x12) - x14;
    y[3 * Q] = ((x11 - x13) - x12) + x14;
}

template <typename T>
inline void offset_E(T* y, long Q, long E)
{
    const T x11 = y[E], x12 = y[Q + E], x13 = y[2 * Q + E], x14 = y[3 * Q + E];
    y[E] = x11 + x13;
    y[Q + E] = x12 + x14;
    y[2 * Q + E] = (x11 - x13) * splat<T>(kSqrt2);
    y[3 * Q + E] = (x12 - x14) * splat<T>(kSqrt2);
}

// Offset j, 0 < j < E, with the twiddles of 2 pi j / 4Q at w[j], w[j + T], w[j + 2T], w[j + 3T]
// (the block length's own table, T = Q/2 - 1).
template <typename T>
inline void offset_j(T* y, long Q, long j, const double* w, long T_)
{
    const T cc1 = splat<T>(w[j]), ss1 = splat<T>(w[j + T_]);
    const T cc3 = splat<T>(w[j + 2 * T_]), ss3 = splat<T>(w[j + 3 * T_]);
    const T x11 = y[j], x12 = y[Q + j], x13 = y[2 * Q + j], x14 = y[3 * Q + j];
    const T x21 = y[Q - j], x22 = y[2 * Q - j], x23 = y[3 * Q - j], x24 = y[4 * Q - j];
    const T t1 = ((x11 - x13) + x21) - x23;
    const T t2 = ((x14 - x12) + x22) - x24;
    const T t3 = ((x11 - x13) - x21) + x23;
    const T t4 = ((x14 - x12) - x22) + x24;
    y[j] = x11 + x13;
    y[Q + j] = x12 + x14;
    y[Q - j] = x21 + x23;
    y[2 * Q - j] = x22 + x24;
    y[2 * Q + j] = t1 * cc1 + t2 * ss1;
    y[3 * Q - j] = t1 * ss1 - t2 * cc1;
    y[3 * Q + j] = t3 * cc3 - t4 * ss3;
    y[4 * Q - j] = t3 * ss3 + t4 * cc3;
}

// Offsets j = from .. E - 1 of the butterfly on the block at y, four at a time: the upward
// streams y[j + kQ], the downward ones y[Q - j + kQ] (k = 0 .. 3), and the twiddles at
// w[j + kT].
void vector_offsets(double* y, int Q, int from, int E, int T, const double* w)
{
    const long Q1 = Q, Q2 = 2L * Q, Q3 = 3L * Q, T1 = T, T2 = 2L * T, T3 = 3L * T;
    double* up = y + from;
    double* down = y + Q - from;
    w += from;
    for (int j = from; j < E;
         j += kVectorWidth, up += kVectorWidth, down -= kVectorWidth, w += kVectorWidth) {
        const vec4 x11 = load4(up), x12 = load4(up + Q1), x13 = load4(up + Q2),
                   x14 = load4(up + Q3);
        const vec4 x21 = load_down(down), x22 = load_down(down + Q1);
        const vec4 x23 = load_down(down + Q2), x24 = load_down(down + Q3);
        store4(up, x11 + x13);
        store4(up + Q1, x12 + x14);
        store_down(down, x21 + x23);
        store_down(down + Q1, x22 + x24);
        const vec4 d1 = x11 - x13, d2 = x14 - x12;
        const vec4 t1 = (d1 + x21) - x23, t2 = (d2 + x22) - x24;
        const vec4 t3 = (d1 - x21) + x23, t4 = (d2 - x22) + x24;
        const vec4 cc1 = load4(w), ss1 = load4(w + T1);
        store4(up + Q2, t1 * cc1 + t2 * ss1);
        store_down(down + Q2, t1 * ss1 - t2 * cc1);
        const vec4 cc3 = load4(w + T2), ss3 = load4(w + T3);
        store4(up + Q3, t3 * cc3 - t4 * ss3);
        store_down(down + Q3, t3 * ss3 + t4 * cc3);
    }
}

}  // namespace

// Offsets 0 and E, and 1 .. kVectorWidth - 1 alone when E > kVectorWidth, belong to the range
// that starts at 0; the rest go lanes at a time (E - 4 is a multiple of 4). Out of line, as
// block_with_leaves: the serial route and the parts of the shared one run one compiled body, so
// that they choose the same NaN where both operands of an add are NaN.
[[gnu::noinline]] void butterfly_offsets(double* x, long i0, int B, int ind, const double* q,
                                         int from, int to)
{
    const int Q = B / 4, E = B / 8, T = E - 1;
    const double* w = q + level_offset(static_cast<long>(B) * ind, B);
    double* y = x + i0;
    if (from == 0) {
        offset_0(y, Q);
        if (Q > 1) offset_E(y, Q, E);
        from = kVectorWidth > 1 && E > kVectorWidth ? kVectorWidth : E;
        for (int j = 1; j < from; ++j) offset_j(y, Q, j, w, T);
    }
    vector_offsets(y, Q, from, to, T, w);
}

namespace {

// The L-shaped butterfly on x[i0 .. i0 + B - 1], B >= 4.
void butterfly(double* x, long i0, int B, int ind, const double* q)
{
    butterfly_offsets(x, i0, B, ind, q, 0, B / 8);
}

// A block of B values that has been through its earlier stages, taken through all later ones
// in the same depth-first order as block, with B known when compiling. T is double, or a vector
// whose lanes hold the same position of several such blocks: every block of length B meets the
// same operations and the same twiddles. n: the transform's length.
template <typename T, int B>
inline void leaf(T* y, long n, const double* q)
{
    if constexpr (B == 2) {  // the final butterfly
        const T a = y[0], b = y[1];
        y[0] = a + b;
        y[1] = a - b;
    } else if constexpr (B >= 4) {
        constexpr int Q = B / 4, E = B / 8;
        offset_0(y, Q);
        if constexpr (Q > 1) offset_E(y, Q, E);
        if constexpr (E > 1) {
            const double* w = q + level_offset(n, B);
            for (int j = 1; j < E; ++j) offset_j(y, Q, j, w, E - 1);
        }
        leaf<T, B / 2>(y, n, q);
        leaf<T, B / 4>(y + B / 2, n, q);
        leaf<T, B / 4>(y + 3 * (B / 4), n, q);
    }
}

// Blocks of the two leaf lengths (S and S / 2) wait here until a vector's worth of them can be
// finished side by side.
constexpr int kLongestLeaf = 256;

struct Leaves {
    long at[2][kVectorWidth];
    int count[2];
};

// Finishes the blocks of length S at the given starts, one per lane; when fewer than four
// wait, the first is repeated (it is computed twice and stored twice with the same values).
template <int S>
void finish_leaves(double* x, const long* at, int count, long n, const double* q)
{
    long p[kVectorWidth];
    for (int l = 0; l < kVectorWidth; ++l) p[l] = at[l < count ? l : 0];
    static_assert(S <= kLongestLeaf);
    vec4 y[S];
    for (int k = 0; k < S; k += kVectorWidth) {
        vec4 r0 = load4(x + p[0] + k), r1 = load4(x + p[1] + k), r2 = load4(x + p[2] + k);
        vec4 r3 = load4(x + p[3] + k);
        transpose4(r0, r1, r2, r3);
        y[k] = r0, y[k + 1] = r1, y[k + 2] = r2, y[k + 3] = r3;
    }
    leaf<vec4, S>(y, n, q);
    for (int k = 0; k < S; k += kVectorWidth) {
        vec4 r0 = y[k], r1 = y[k + 1], r2 = y[k + 2], r3 = y[k + 3];
        transpose4(r0, r1, r2, r3);
        store4(x + p[0] + k, r0), store4(x + p[1] + k, r1), store4(x + p[2] + k, r2);
        store4(x + p[3] + k, r3);
    }
}

// Finishes the leaves still waiting, of a transform of n values.
template <int S>
void flush_leaves(double* x, Leaves& leaves, long n, const double* q)
{
    if (leaves.count[0] > 0) finish_leaves<S>(x, leaves.at[0], leaves.count[0], n, q);
    if (leaves.count[1] > 0) finish_leaves<S / 2>(x, leaves.at[1], leaves.count[1], n, q);
    leaves.count[0] = leaves.count[1] = 0;
}

// A build that splits a vector into halves (no AVX) may order the operands of an add differently
// in each half, which keeps the other NaN where both are NaN: there a leaf must take the same
// vector lane on every route. Leaves then wait for a batch only within a block of at most
// kBatchSpan values whose parent is longer; the shared route's block parts are such blocks or
// unions of them. The padded batches cost about a fifth of the time at 2^16, so builds whose
// vector operations are whole batch across the transform.
#if defined(__AVX__)
constexpr int kBatchSpan = 1 << 30;
#else
constexpr int kBatchSpan = 1 << 11;
#endif

// A block of length B = n / ind that has been through its earlier stages: its butterfly, then
// its half and quarter blocks, depth first, down to the leaves of length S and S / 2.
template <int S>
void block(double* x, long i0, int B, int ind, const double* q, Leaves& leaves)
{
    const long n = static_cast<long>(B) * ind;
    if (B <= S) {
        const int which = B == S ? 0 : 1;
        leaves.at[which][leaves.count[which]++] = i0;
        if (leaves.count[which] == kVectorWidth) {
            if (which == 0)
                finish_leaves<S>(x, leaves.at[0], kVectorWidth, n, q);
            else
                finish_leaves<S / 2>(x, leaves.at[1], kVectorWidth, n, q);
            leaves.count[which] = 0;
        }
        return;
    }
    butterfly(x, i0, B, ind, q);
    const auto child = [&](long at, int length) {
        block<S>(x, at, length, static_cast<int>(n / length), q, leaves);
        if (B > kBatchSpan && length <= kBatchSpan) flush_leaves<S>(x, leaves, n, q);
    };
    child(i0, B / 2);
    child(i0 + B / 2, B / 4);
    child(i0 + 3 * (B / 4), B / 4);
}

// A block of length B = n / ind that has been through its earlier stages, taken through all
// later ones, for B >= S: every leaf is S or S / 2 long.
template <int S>
[[gnu::noinline]] void block_with_leaves(double* x, long i0, int B, int ind, const double* q)
{
    Leaves leaves{};
    block<S>(x, i0, B, ind, q, leaves);
    flush_leaves<S>(x, leaves, static_cast<long>(B) * ind, q);
}

}  // namespace

// Long leaves do more of the work in vector lanes, but the last few are padded: short arrays
// take short leaves.
void split_radix(double* x, int m, const double* q)
{
    const int n = 1 << m;
    if (n == 8)
        leaf<double, 8>(x, n, q);
    else if (n == 16)
        leaf<double, 16>(x, n, q);
    else if (n == 32)
        leaf<double, 32>(x, n, q);
    else if (n <= 1024)
        block_with_leaves<64>(x, 0, n, 1, q);
    else if (n <= 2048)
        block_with_leaves<128>(x, 0, n, 1, q);
    else
        block_with_leaves<kLongestLeaf>(x, 0, n, 1, q);
}

void block_stages(double* x, long i0, int B, int ind, const double* q)
{
    block_with_leaves<kLongestLeaf>(x, i0, B, ind, q);
}

}  // namespace kernels::MULTISCALE_LEVEL::hartley_parts
