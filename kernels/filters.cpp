#include "kernels/filters.h"

#include <algorithm>
#include <type_traits>

#include "kernels/levels.h"
#include "kernels/wide.h"

namespace kernels {
namespace {

// The stages compute kBlock outputs side by side, each in its own accumulator that starts at 0.0
// and takes its taps in increasing order, exactly as the plain formula does: the results are
// bit-identical to it. The samples of up to kGatherTile outputs are first gathered, split by
// parity where the stage decimates, into stack arrays of kSpan values, with the period wrapped
// during the gather; so the loops over taps need neither modulo nor comparison. Filters too long
// for the arrays take the wrapping loop alone.
//
// A block is kRows vectors of kWide outputs: four of four where vectors hold four doubles, eight
// of eight with AVX-512, whose adds are bound by their latency unless many chains run at once.
constexpr int kRows = kWide == 8 ? 8 : 4;
constexpr int kBlock = kWide * kRows;
constexpr int kGatherTile = 256;
constexpr int kSpan = 1024;
// Syntheses of at most this many pairs take the wrapping loop: a block of vectors would compute far
// more outputs than they have, from gathers that wrap around them many times.
constexpr int kFewPairs = 8;

static_assert(kGatherTile % kBlock == 0, "a gather tile holds whole blocks");

struct TapSample {
    double coefficient;
    const double* samples;  // the first of kBlock contiguous samples the tap meets
};

struct Block {
    wide lane[kRows];
};

// Output b of the block: sum over t < taps of tap(t).coefficient * tap(t).samples[b], added in
// increasing t starting from 0.0.
template <class Taps, class Tap>
inline Block block_sums(Taps taps, Tap tap)
{
    Block acc = {};
    const auto add_tap = [&](int t) {
        const TapSample s = tap(t);
        const wide c = splat_wide(s.coefficient);
        for (int l = 0; l < kRows; ++l) acc.lane[l] += c * load_wide(s.samples + kWide * l);
    };
    if constexpr (std::is_same_v<Taps, int>) {
        for (int t = 0; t < taps; ++t) add_tap(t);
    } else {
#pragma GCC unroll 16
        for (int t = 0; t < Taps::value; ++t) add_tap(t);
    }
    return acc;
}

// block_sums of two tap sequences over the same taps at once, into first and second: twice the
// independent chains of additions, each output's terms still added in increasing t.
template <class Taps, class TapA, class TapB>
inline void block_sums_pair(Taps taps, TapA tap_a, TapB tap_b, Block& first, Block& second)
{
    Block a = {}, b = {};
    const auto add_tap = [&](int t) {
        const TapSample sa = tap_a(t), sb = tap_b(t);
        const wide ca = splat_wide(sa.coefficient), cb = splat_wide(sb.coefficient);
        for (int l = 0; l < kRows; ++l) {
            a.lane[l] += ca * load_wide(sa.samples + kWide * l);
            b.lane[l] += cb * load_wide(sb.samples + kWide * l);
        }
    };
    if constexpr (std::is_same_v<Taps, int>) {
        for (int t = 0; t < taps; ++t) add_tap(t);
    } else {
#pragma GCC unroll 16
        for (int t = 0; t < Taps::value; ++t) add_tap(t);
    }
    first = a;
    second = b;
}

// Two sums over the same samples: first[b] = sum over k < first_taps of first_coefficient(k) *
// samples(k)[b], second[b] the same over k < second_taps <= first_taps with second_coefficient,
// each added in increasing k from 0.0. Every vector loaded serves both.
template <class First, class Second, class Samples>
inline void shared_sums(int first_taps, int second_taps, First first_coefficient,
                        Second second_coefficient, Samples samples, Block& first, Block& second)
{
    Block a = {}, b = {};
    int k = 0;
    for (; k < second_taps; ++k) {
        const wide ca = splat_wide(first_coefficient(k)), cb = splat_wide(second_coefficient(k));
        const double* at = samples(k);
        for (int l = 0; l < kRows; ++l) {
            wide v = load_wide(at + kWide * l);
#if defined(__AVX512F__)
            asm("" : "+v"(v));  // one load for both products, not one folded into each
#endif
            a.lane[l] += ca * v;
            b.lane[l] += cb * v;
        }
    }
    for (; k < first_taps; ++k) {
        const wide ca = splat_wide(first_coefficient(k));
        const double* at = samples(k);
        for (int l = 0; l < kRows; ++l) a.lane[l] += ca * load_wide(at + kWide * l);
    }
    first = a;
    second = b;
}

// p + q, lane by lane. Where both lanes are NaN the sum is one of the two; x86 gives the first
// source operand's, so the operands are fixed here, the NaN of q kept, whatever registers the
// compiler picks.
inline Block sum_of(const Block& p, const Block& q)
{
    Block sum;
    for (int l = 0; l < kRows; ++l) {
#if defined(__AVX512F__)
        asm("vaddpd %1, %2, %0" : "=v"(sum.lane[l]) : "v"(p.lane[l]), "v"(q.lane[l]));
#else
        sum.lane[l] = p.lane[l] + q.lane[l];
#endif
    }
    return sum;
}

inline void store_block(double* out, const Block& v)
{
    for (int l = 0; l < kRows; ++l) store_wide(out + kWide * l, v.lane[l]);
}

// out[2b] = first[b], out[2b + 1] = second[b], b < kBlock.
inline void store_interleaved(double* out, const Block& first, const Block& second)
{
    for (int l = 0; l < kRows; ++l) {
        store_wide(out + 2 * kWide * l, zip_low(first.lane[l], second.lane[l]));
        store_wide(out + 2 * kWide * l + kWide, zip_high(first.lane[l], second.lane[l]));
    }
}

#if defined(__AVX512F__)
// Lane tiles, for stages long enough to fill them. The unaligned loads of the blocks above cross a
// cache line in seven taps of eight, and such a load costs two: the stages are bound by their
// loads. A lane tile lays out kLanes segments of a stage's outputs side by side instead, row r of
// every lane array holding position r of each segment, so that every tap of a row is one aligned
// vector; the samples are transposed into the lane arrays and the outputs out of their rows.
constexpr int kLanes = kWide;
constexpr int kTileRows = 128;  // rows of a whole tile: kLanes kTileRows outputs
constexpr int kLaneRows = 256;  // rows of a lane array: a tile's and the filter's reach
// Where the transposes pay (measured): stages of 512 outputs and more, 8 taps and more.
constexpr int kLaneOutputs = 512;
constexpr int kLaneTaps = 8;

static_assert(kRows == kLanes, "a block of a lane tile is one square of rows and lanes");

// Rows of a tile of count outputs: count / kLanes rounded up to whole blocks.
int tile_rows(int count) { return (count + kBlock - 1) / kBlock * kRows; }

int round_up_to_rows(int count) { return (count + kRows - 1) / kRows * kRows; }

// i mod n in 0 .. n-1, for any i.
inline int periodic(int i, int n) { return (i % n + n) % n; }

// even[kLanes r + s] = x[2(p + S s + r) mod n], odd[kLanes r + s] = x[(2(p + S s + r) + 1) mod n]
// for r < rows (a multiple of kRows), any pair index p, even n.
void split_to_lanes(const double* __restrict x, int n, int p, int S, int rows,
                    double* __restrict even, double* __restrict odd)
{
    const int pairs = n / 2;
    for (int r = 0; r < rows; r += kRows) {
        const int first = p + r;
        wide e[kLanes], o[kLanes];
#pragma GCC unroll 8
        for (int s = 0; s < kLanes; ++s) {
            // Rows inside the period, the common case, are read in place.
            const int k = first + S * s;
            double wrapped[2 * kRows];
            const double* from = wrapped;
            if (k >= 0 && k + kRows <= pairs) {
                from = x + 2 * k;
            } else {
                for (int c = 0, q = periodic(k, pairs); c < kRows; ++c) {
                    wrapped[2 * c] = x[2 * q];
                    wrapped[2 * c + 1] = x[2 * q + 1];
                    q = q + 1 == pairs ? 0 : q + 1;
                }
            }
            const wide u = load_wide(from), v = load_wide(from + kWide);
            e[s] = even_lanes(u, v);
            o[s] = odd_lanes(u, v);
        }
        transpose8(e);
        transpose8(o);
#pragma GCC unroll 8
        for (int c = 0; c < kRows; ++c) {
            store_wide(even + kLanes * (r + c), e[c]);
            store_wide(odd + kLanes * (r + c), o[c]);
        }
    }
}

// Rows r0 .. r0 + kRows - 1 of a tile of S rows and count outputs: out[S s + r0 + l] =
// v.lane[l][s], the outputs past count left out.
inline void store_lane_block(double* out, int S, int count, int r0, const Block& v)
{
    Block t = v;
    transpose8(t.lane);
    for (int s = 0; s < kLanes; ++s) {
        const int first = S * s + r0, left = count - first;
        if (left >= kRows) {
            store_wide(out + first, t.lane[s]);
        } else if (left > 0) {
            double spare[kRows];
            store_wide(spare, t.lane[s]);
            std::copy(spare, spare + left, out + first);
        }
    }
}

#endif

// out[t] = x[(start + t) mod n], t < count, for any start: plain copies between the wraps.
void periodic_gather(const double* __restrict x, int n, int start, int count,
                     double* __restrict out)
{
    int k = ((start % n) + n) % n;
    while (count > 0) {
        const int run = std::min(count, n - k);
        std::copy(x + k, x + k + run, out);
        out += run;
        count -= run;
        k = 0;
    }
}

// even[t] = x[2(p + t) mod n], odd[t] = x[(2(p + t) + 1) mod n], t < count, for any pair index p
// and even n.
void periodic_split(const double* __restrict x, int n, int p, int count, double* __restrict even,
                    double* __restrict odd)
{
    const int pairs = n / 2;
    int k = ((p % pairs) + pairs) % pairs;
    while (count > 0) {
        const int run = std::min(count, pairs - k);
        const double* src = x + 2 * k;
        int t = 0;
        for (; t + kWide <= run; t += kWide) {
            const wide p = load_wide(src + 2 * t), q = load_wide(src + 2 * t + kWide);
            store_wide(even + t, even_lanes(p, q));
            store_wide(odd + t, odd_lanes(p, q));
        }
        for (; t < run; ++t) {
            even[t] = src[2 * t];
            odd[t] = src[2 * t + 1];
        }
        even += run;
        odd += run;
        count -= run;
        k = 0;
    }
}

// A tap count known when compiled, for the common filter lengths: the analysis loops over taps
// unroll whole. (The synthesis runs faster with its loops as they stand: unrolled, their
// coefficients are hoisted out of the loop over blocks and crowd out the accumulators.)
template <int M>
using Count = std::integral_constant<int, M>;

// f(Count<m>{}) when m is one of Common, f(m) otherwise.
template <int... Common, class F>
inline void with_taps_among(int m, F f)
{
    if (!((m == Common && (f(Count<Common>{}), true)) || ...)) f(m);
}

// with_taps_among for the common lengths of the filter banks.
template <class F>
inline void with_taps(int m, F f)
{
    with_taps_among<4, 6, 8, 10, 12, 16, 20>(m, f);
}

int round_up_to_block(int count) { return (count + kBlock - 1) / kBlock * kBlock; }

// Stores the outputs b0 .. b0 + kBlock - 1 of a tile of count outputs starting at out; of a
// partial last block only the first outputs are kept.
inline void store_part(double* out, int count, int b0, const Block& v)
{
    if (b0 + kBlock <= count) {
        store_block(out + b0, v);
    } else {
        double spare[kBlock];
        store_block(spare, v);
        std::copy(spare, spare + (count - b0), out + b0);
    }
}

// The same for the synthesis stages: block(b0, first, second) gives the outputs of kBlock
// pairs, stored as out[2b] = first[b], out[2b + 1] = second[b].
template <class BlockAt>
void for_each_pair_block(int count, double* out, BlockAt block)
{
    for (int b0 = 0; b0 < count; b0 += kBlock) {
        Block first, second;
        block(b0, first, second);
        if (b0 + kBlock <= count) {
            store_interleaved(out + 2 * b0, first, second);
        } else {
            double spare[2 * kBlock];
            store_interleaved(spare, first, second);
            std::copy(spare, spare + 2 * (count - b0), out + 2 * b0);
        }
    }
}

// The analysis stages: downlo into lo when Lo, downhi into hi when Hi, from one gather.
template <bool Lo, bool Hi, class Taps>
void analyse(const double* __restrict x, int n, const double* __restrict h,
             const double* __restrict g, Taps m, double* __restrict lo, double* __restrict hi)
{
    const int half = n / 2;
    const int lag = Hi && m > 0 ? (m - 1) / 2 : 0;  // pairs before output i that downhi reads
    const int lead = Lo ? m / 2 : 0;                // pairs after output i that downlo reads
    // kGatherTile + kBlock + lag + lead > kSpan, written so that no sum wraps
    if (lag + lead > kSpan - kGatherTile - kBlock) {
        for (int i = 0; i < half; ++i) {
            if (Lo) {
                double s = 0.0;
                for (int j = 0, k = 2 * i; j < m; ++j) {
                    s += h[j] * x[k];
                    if (++k == n) k = 0;
                }
                lo[i] = s;
            }
            if (Hi) {
                double s = 0.0;
                for (int j = 0, k = 2 * i + 1; j < m; ++j) {
                    s += g[j] * x[k];
                    if (--k < 0) k += n;
                }
                hi[i] = s;
            }
        }
        return;
    }
#if defined(__AVX512F__)
    if (half >= kLaneOutputs && m >= kLaneTaps && lag + lead <= kLaneRows - kTileRows) {
        // Pairs are gathered from i0 - lag on, lane s from i0 - lag + S s. Tap j of row r meets
        //   in downlo: (j odd ? odd : even) row r + lag + j/2,
        //   in downhi: (j odd ? even : odd) row r + lag - j/2.
        alignas(64) double even[kLanes * kLaneRows];
        alignas(64) double odd[kLanes * kLaneRows];
        for (int i0 = 0; i0 < half; i0 += kLanes * kTileRows) {
            const int count = std::min(kLanes * kTileRows, half - i0);
            const int S = tile_rows(count);
            split_to_lanes(x, n, i0 - lag, S, S + round_up_to_rows(lag + lead), even, odd);
            const double* const e = even;
            const double* const o = odd;
            const auto lo_tap = [=](int row) {
                return [=](int j) {
                    return TapSample{h[j], ((j & 1) ? o : e) + kLanes * (row + j / 2)};
                };
            };
            const auto hi_tap = [=](int row) {
                return [=](int j) {
                    return TapSample{g[j], ((j & 1) ? e : o) + kLanes * (row - j / 2)};
                };
            };
            for (int r0 = 0; r0 < S; r0 += kRows) {
                if (Lo && Hi) {
                    Block first, second;
                    block_sums_pair(m, lo_tap(r0 + lag), hi_tap(r0 + lag), first, second);
                    store_lane_block(lo + i0, S, count, r0, first);
                    store_lane_block(hi + i0, S, count, r0, second);
                } else if (Lo) {
                    store_lane_block(lo + i0, S, count, r0, block_sums(m, lo_tap(r0 + lag)));
                } else {
                    store_lane_block(hi + i0, S, count, r0, block_sums(m, hi_tap(r0 + lag)));
                }
            }
        }
        return;
    }
#endif
    // Pairs are gathered from i0 - lag on. Tap j of output i0 + t meets
    //   in downlo: x[2(i0 + t) + j]     = (j odd ? odd : even)[t + lag + j/2],
    //   in downhi: x[2(i0 + t) + 1 - j] = (j odd ? even : odd)[t + lag - j/2].
    double even[kSpan];
    double odd[kSpan];
    for (int i0 = 0; i0 < half; i0 += kGatherTile) {
        const int count = std::min(kGatherTile, half - i0);
        periodic_split(x, n, i0 - lag, round_up_to_block(count) + lag + lead, even, odd);
        // Tap j of the block whose first output's pairs start at `at`.
        const double* const e = even;
        const double* const o = odd;
        const auto lo_tap = [=](int at) {
            return [=](int j) { return TapSample{h[j], ((j & 1) ? o : e) + at + j / 2}; };
        };
        const auto hi_tap = [=](int at) {
            return [=](int j) { return TapSample{g[j], ((j & 1) ? e : o) + at - j / 2}; };
        };
        for (int b0 = 0; b0 < count; b0 += kBlock) {
            if (Lo && Hi) {
                Block first, second;
                block_sums_pair(m, lo_tap(b0 + lag), hi_tap(b0 + lag), first, second);
                store_part(lo + i0, count, b0, first);
                store_part(hi + i0, count, b0, second);
            } else if (Lo) {
                store_part(lo + i0, count, b0, block_sums(m, lo_tap(b0 + lag)));
            } else {
                store_part(hi + i0, count, b0, block_sums(m, hi_tap(b0 + lag)));
            }
        }
    }
}

// The synthesis stages: out = uplo(a) when Lo, uphi(d) when Hi, their sum when both.
template <bool Lo, bool Hi>
void synthesise(const double* __restrict a, const double* __restrict d, int n,
                const double* __restrict h, const double* __restrict g, int m,
                double* __restrict out)
{
    const int even_taps = m - m / 2;  // (m + 1) / 2 without wrapping at m = INT_MAX
    const int odd_taps = m / 2;
    const int reach = std::max(even_taps - 1, 0);  // how far back uplo, and ahead uphi, reads
    if (n <= kFewPairs || reach > kSpan - kGatherTile - kBlock) {
        for (int i = 0; i < n; ++i) {
            double first = 0.0, second = 0.0;  // out[2i], out[2i + 1]
            if (Lo) {
                double even = 0.0;
                for (int k = 0, t = i; k < even_taps; ++k) {
                    even += h[2 * k] * a[t];
                    if (--t < 0) t += n;
                }
                double odd = 0.0;
                for (int k = 0, t = i; k < odd_taps; ++k) {
                    odd += h[2 * k + 1] * a[t];
                    if (--t < 0) t += n;
                }
                first = even;
                second = odd;
            }
            if (Hi) {
                double odd = 0.0;
                for (int k = 0, t = i; k < even_taps; ++k) {
                    odd += g[2 * k] * d[t];
                    if (++t == n) t = 0;
                }
                double even = 0.0;
                for (int k = 0, t = i; k < odd_taps; ++k) {
                    even += g[2 * k + 1] * d[t];
                    if (++t == n) t = 0;
                }
                first = Lo ? first + even : even;
                second = Lo ? second + odd : odd;
            }
            out[2 * i] = first;
            out[2 * i + 1] = second;
        }
        return;
    }
    // Tap k of pair i0 + t meets a[i0 + t - k] = back_window[t + reach - k] and
    // d[i0 + t + k] = ahead_window[t + k]; each window is the array itself inside the period and
    // a wrapped copy at its ends. Even taps of g feed the odd outputs.
    double back_copy[kSpan];
    double ahead_copy[kSpan];
    for (int i0 = 0; i0 < n; i0 += kGatherTile) {
        const int count = std::min(kGatherTile, n - i0);
        const int span = round_up_to_block(count) + reach;
        const double* back_window = nullptr;
        const double* ahead_window = nullptr;
        if (Lo) {
            back_window = a + i0 - reach;
            if (i0 < reach || i0 - reach + span > n) {
                periodic_gather(a, n, i0 - reach, span, back_copy);
                back_window = back_copy;
            }
        }
        if (Hi) {
            ahead_window = d + i0;
            if (i0 + span > n) {
                periodic_gather(d, n, i0, span, ahead_copy);
                ahead_window = ahead_copy;
            }
        }
        for_each_pair_block(count, out + 2 * i0, [&](int b0, Block& first, Block& second) {
            Block lo_even, lo_odd, hi_even, hi_odd;
            const double* back = Lo ? back_window + b0 + reach : nullptr;
            const double* ahead = Hi ? ahead_window + b0 : nullptr;
            // Tap k meets back - k in both sums of uplo and ahead + k in both of uphi: each
            // vector loaded serves two sums.
            if (Lo)
                shared_sums(
                    even_taps, odd_taps, [&](int k) { return h[2 * k]; },
                    [&](int k) { return h[2 * k + 1]; }, [&](int k) { return back - k; }, lo_even,
                    lo_odd);
            if (Hi)
                shared_sums(
                    even_taps, odd_taps, [&](int k) { return g[2 * k]; },
                    [&](int k) { return g[2 * k + 1]; }, [&](int k) { return ahead + k; }, hi_odd,
                    hi_even);
            if (Lo && Hi) {
                first = sum_of(lo_even, hi_even);
                second = sum_of(lo_odd, hi_odd);
            } else {
                first = Lo ? lo_even : hi_even;
                second = Lo ? lo_odd : hi_odd;
            }
        });
    }
}

}  // namespace

// The stages of this object's level (kernels/levels.h).
namespace MULTISCALE_LEVEL {

void downlo(const double* x, int n, const double* h, int m, double* out)
{
    with_taps(m, [&](auto taps) { analyse<true, false>(x, n, h, nullptr, taps, out, nullptr); });
}

void downhi(const double* x, int n, const double* g, int m, double* out)
{
    with_taps(m, [&](auto taps) { analyse<false, true>(x, n, nullptr, g, taps, nullptr, out); });
}

void analysis_stage(const double* x, int n, const double* h, const double* g, int m, double* lo,
                    double* hi)
{
    with_taps(m, [&](auto taps) { analyse<true, true>(x, n, h, g, taps, lo, hi); });
}

void uplo(const double* x, int n, const double* h, int m, double* out)
{
    synthesise<true, false>(x, nullptr, n, h, nullptr, m, out);
}

void uphi(const double* x, int n, const double* g, int m, double* out)
{
    synthesise<false, true>(nullptr, x, n, nullptr, g, m, out);
}

void synthesis_stage(const double* a, const double* d, int n, const double* h, const double* g,
                     int m, double* out)
{
    synthesise<true, true>(a, d, n, h, g, m, out);
}

}  // namespace MULTISCALE_LEVEL

#if MULTISCALE_ENTRIES
MULTISCALE_LEVEL_DECLARE(downlo)
MULTISCALE_LEVEL_DECLARE(downhi)
MULTISCALE_LEVEL_DECLARE(analysis_stage)
MULTISCALE_LEVEL_DECLARE(uplo)
MULTISCALE_LEVEL_DECLARE(uphi)
MULTISCALE_LEVEL_DECLARE(synthesis_stage)

void downlo(const double* x, int n, const double* h, int m, double* out)
{
    MULTISCALE_AT_LEVEL(downlo)(x, n, h, m, out);
}

void downhi(const double* x, int n, const double* g, int m, double* out)
{
    MULTISCALE_AT_LEVEL(downhi)(x, n, g, m, out);
}

void analysis_stage(const double* x, int n, const double* h, const double* g, int m, double* lo,
                    double* hi)
{
    MULTISCALE_AT_LEVEL(analysis_stage)(x, n, h, g, m, lo, hi);
}

void uplo(const double* x, int n, const double* h, int m, double* out)
{
    MULTISCALE_AT_LEVEL(uplo)(x, n, h, m, out);
}

void uphi(const double* x, int n, const double* g, int m, double* out)
{
    MULTISCALE_AT_LEVEL(uphi)(x, n, g, m, out);
}

void synthesis_stage(const double* a, const double* d, int n, const double* h, const double* g,
                     int m, double* out)
{
    MULTISCALE_AT_LEVEL(synthesis_stage)(a, d, n, h, g, m, out);
}

void mirrorfilt(const double* in, double* out, int m)
{
    int sign = 1;
    for (int j = 0; j < m; ++j) {
        out[j] = static_cast<double>(sign) * in[j];
        sign = -sign;
    }
}
#endif

}  // namespace kernels
