#include "kernels/lanes.h"

#include <algorithm>
#include <cstddef>

#include "kernels/levels.h"
#include "kernels/wide.h"

namespace kernels {
namespace {

// i mod n in 0 .. n-1 for -n <= i < 2n.
int wrap(int i, int n) { return i < 0 ? i + n : (i >= n ? i - n : i); }

// A position of the lanes is kParts wide vectors: one with AVX-512, two of four elsewhere.
constexpr int kParts = kInterleave / kWide;

// Outputs computed side by side: a chain of additions per output is bound by the adder's latency,
// so G independent outputs keep it busy; each output is one vector with AVX-512, so twice as many
// outputs go together there.
constexpr int kGroup = kParts == 1 ? 8 : 4;

// For each output o < G: out[o][b] = (with Add: out[o][b] + ) the sum over the taps
// t = first, first + step, .. < m of f[t] x[8 k + b], the position k starting at start[o] and
// moving by `dir` (+1 or -1) per tap, taken mod n. Each output adds its taps in increasing t.
template <int G, bool Add>
inline void taps(const double* __restrict x, int n, const double* __restrict f, int first, int m,
                 int step, const int* start, int dir, double* const* out)
{
    wide acc[G][kParts] = {};  // the eight lanes of each output
    int k[G];
    for (int o = 0; o < G; ++o) k[o] = start[o];
    if (step == 1) {
        // Runs of taps in which no position leaves 0 .. n-1: the wrap is tested once per run.
        // (Measured: this pays for the decimating stages; the interpolating ones, with every
        // other tap, run faster with the test per tap below.)
        for (int t = first, left = m - first; left > 0;) {
            int run = left;
            for (int o = 0; o < G; ++o) run = std::min(run, dir > 0 ? n - k[o] : k[o] + 1);
            left -= run;
            const double* p[G];
            for (int o = 0; o < G; ++o) p[o] = x + kInterleave * k[o];
            for (int r = 0; r < run; ++r, ++t) {
                const wide ft = splat_wide(f[t]);
                for (int o = 0; o < G; ++o) {
                    for (int v = 0; v < kParts; ++v) acc[o][v] += ft * load_wide(p[o] + kWide * v);
                    p[o] += kInterleave * dir;
                }
            }
            for (int o = 0; o < G; ++o) {
                k[o] += dir * run;
                if (k[o] == n) k[o] = 0;
                if (k[o] < 0) k[o] = n - 1;
            }
        }
    } else {
        for (int t = first; t < m; t += step) {
            const wide ft = splat_wide(f[t]);
            for (int o = 0; o < G; ++o) {
                const double* xk = x + kInterleave * k[o];
                for (int v = 0; v < kParts; ++v) acc[o][v] += ft * load_wide(xk + kWide * v);
                k[o] += dir;
                if (k[o] == n) k[o] = 0;
                if (k[o] < 0) k[o] = n - 1;
            }
        }
    }
    for (int o = 0; o < G; ++o)
        for (int v = 0; v < kParts; ++v) {
            double* to = out[o] + kWide * v;
            store_wide(to, Add ? load_wide(to) + acc[o][v] : acc[o][v]);
        }
}

// Runs taps over outputs i = begin .. count-1 in groups of G, the rest in groups of G/2, G/4, ..
// (a short stage keeps several chains of additions side by side too): output i starts at
// position first_position(i) and goes to out_of(i).
template <int G, bool Add, class Start, class Out>
inline void grouped_from(int begin, const double* x, int n, const double* f, int first, int m,
                         int step, int dir, int count, Start first_position, Out out_of)
{
    int i = begin;
    for (; i + G <= count; i += G) {
        int start[G];
        double* out[G];
        for (int o = 0; o < G; ++o) {
            start[o] = first_position(i + o);
            out[o] = out_of(i + o);
        }
        taps<G, Add>(x, n, f, first, m, step, start, dir, out);
    }
    if constexpr (G > 1)
        grouped_from<G / 2, Add>(i, x, n, f, first, m, step, dir, count, first_position, out_of);
}

template <bool Add = false, class Start, class Out>
inline void grouped(const double* x, int n, const double* f, int first, int m, int step, int dir,
                    int count, Start first_position, Out out_of)
{
    grouped_from<kGroup, Add>(0, x, n, f, first, m, step, dir, count, first_position, out_of);
}

// Transposes the 8 x 8 block whose row r starts at from + r * from_step into the block whose row
// c starts at to + c * to_step, four by four in registers: to[c][r] = from[r][c].
inline void transpose8(const double* __restrict from, std::ptrdiff_t from_step,
                       double* __restrict to, std::ptrdiff_t to_step)
{
    for (int rb = 0; rb < 8; rb += 4)
        for (int cb = 0; cb < 8; cb += 4) {
            const double* f = from + rb * from_step + cb;
            const vec4 r0 = load4(f), r1 = load4(f + from_step);
            const vec4 r2 = load4(f + 2 * from_step), r3 = load4(f + 3 * from_step);
            const vec4 t0 = __builtin_shufflevector(r0, r1, 0, 4, 2, 6);
            const vec4 t1 = __builtin_shufflevector(r0, r1, 1, 5, 3, 7);
            const vec4 t2 = __builtin_shufflevector(r2, r3, 0, 4, 2, 6);
            const vec4 t3 = __builtin_shufflevector(r2, r3, 1, 5, 3, 7);
            double* t = to + cb * to_step + rb;
            store4(t, __builtin_shufflevector(t0, t2, 0, 1, 4, 5));
            store4(t + to_step, __builtin_shufflevector(t1, t3, 0, 1, 4, 5));
            store4(t + 2 * to_step, __builtin_shufflevector(t0, t2, 2, 3, 6, 7));
            store4(t + 3 * to_step, __builtin_shufflevector(t1, t3, 2, 3, 6, 7));
        }
}

}  // namespace

// The stages of this object's level (kernels/levels.h).
namespace MULTISCALE_LEVEL {

// Both transposes go by tiles of 8 x 8, so each stretch of the column is read or written eight
// consecutive values at a time.
void to_lanes_part(const double* __restrict column, int q, int begin, int end,
                   double* __restrict lanes)
{
    int k = begin;
    for (; k + kInterleave <= end; k += kInterleave)
        transpose8(column + k, q, lanes + kInterleave * k, kInterleave);
    for (; k < end; ++k)
        for (int b = 0; b < kInterleave; ++b) lanes[kInterleave * k + b] = column[b * q + k];
}

void from_lanes_part(const double* __restrict lanes, int q, int begin, int end,
                     double* __restrict column)
{
    int k = begin;
    for (; k + kInterleave <= end; k += kInterleave)
        transpose8(lanes + kInterleave * k, kInterleave, column + k, q);
    for (; k < end; ++k)
        for (int b = 0; b < kInterleave; ++b) column[b * q + k] = lanes[kInterleave * k + b];
}

void segments_to_lanes_part(const double* __restrict x, int w, int pad, int begin, int end,
                            double* __restrict lanes)
{
    // Position p of segment s is x[(s w/8 - pad + p) mod w] (pad may exceed w). Eight positions of
    // every segment at a time are gathered into a tile and transposed into the lanes; each
    // segment's place in x is found once and then stepped.
    const int segment = w / kInterleave;
    int k[kInterleave];
    for (int s = 0; s < kInterleave; ++s) k[s] = ((s * segment - pad + begin) % w + w) % w;
    int p = begin;
    for (; p + kInterleave <= end; p += kInterleave) {
        double tile[kInterleave][kInterleave];
        for (int s = 0; s < kInterleave; ++s) {
            if (k[s] + kInterleave <= w) {
                std::copy(x + k[s], x + k[s] + kInterleave, tile[s]);
                k[s] += kInterleave;
            } else {
                for (int r = 0; r < kInterleave; ++r) {
                    tile[s][r] = x[k[s]];
                    if (++k[s] == w) k[s] = 0;
                }
            }
            if (k[s] == w) k[s] = 0;
        }
        transpose8(&tile[0][0], kInterleave, lanes + kInterleave * p, kInterleave);
    }
    for (int s = 0; s < kInterleave; ++s) {
        for (int q = p; q < end; ++q) {
            lanes[kInterleave * q + s] = x[k[s]];
            if (++k[s] == w) k[s] = 0;
        }
    }
}

// No position leaves the lanes, so the period handed to taps is never reached.
constexpr int kNoWrap = 1 << 30;

void downlo_segments(const double* x, int first, int count, const double* h, int m, double* out)
{
    grouped(
        x, kNoWrap, h, 0, m, 1, +1, count, [&](int i) { return first + 2 * i; },
        [&](int i) { return out + kInterleave * i; });
}

void downhi_segments(const double* x, int first, int count, const double* g, int m, double* out)
{
    grouped(
        x, kNoWrap, g, 0, m, 1, -1, count, [&](int i) { return first + 2 * i + 1; },
        [&](int i) { return out + kInterleave * i; });
}

void downlo_lanes_part(const double* x, int w, const double* h, int m, int shift, int begin,
                       int end, double* out)
{
    // Positions wrap at most once per tap, and the start 2i - shift is at least -1.
    grouped(
        x, w, h, 0, m, 1, +1, end - begin, [&](int i) { return wrap(2 * (begin + i) - shift, w); },
        [&](int i) { return out + kInterleave * (begin + i); });
}

void downhi_lanes_part(const double* x, int w, const double* g, int m, int shift, int begin,
                       int end, double* out)
{
    grouped(
        x, w, g, 0, m, 1, -1, end - begin,
        [&](int i) { return wrap(2 * (begin + i) + 1 - shift, w); },
        [&](int i) { return out + kInterleave * (begin + i); });
}

void uplo_lanes(const double* x, int n, const double* h, int m, double* out)
{
    const auto at = [](int i) { return i; };
    grouped(x, n, h, 0, m, 2, -1, n, at, [&](int i) { return out + kInterleave * (2 * i); });
    grouped(x, n, h, 1, m, 2, -1, n, at, [&](int i) { return out + kInterleave * (2 * i + 1); });
}

void uplo_add_lanes(const double* x, int n, const double* h, int m, int rotate, double* acc)
{
    // Output t goes to acc[(t - rotate) mod 2n]; rotate is 0 or 1.
    const auto at = [](int i) { return i; };
    const auto to = [&](int t) { return acc + kInterleave * wrap(t - rotate, 2 * n); };
    grouped<true>(x, n, h, 0, m, 2, -1, n, at, [&](int i) { return to(2 * i); });
    grouped<true>(x, n, h, 1, m, 2, -1, n, at, [&](int i) { return to(2 * i + 1); });
}

void uphi_add_lanes(const double* x, int n, const double* g, int m, int rotate, double* acc)
{
    const auto at = [](int i) { return i; };
    const auto to = [&](int t) { return acc + kInterleave * wrap(t - rotate, 2 * n); };
    grouped<true>(x, n, g, 0, m, 2, +1, n, at, [&](int i) { return to(2 * i + 1); });
    grouped<true>(x, n, g, 1, m, 2, +1, n, at, [&](int i) { return to(2 * i); });
}

}  // namespace MULTISCALE_LEVEL

#if MULTISCALE_ENTRIES
MULTISCALE_LEVEL_DECLARE(to_lanes_part)
MULTISCALE_LEVEL_DECLARE(from_lanes_part)
MULTISCALE_LEVEL_DECLARE(segments_to_lanes_part)
MULTISCALE_LEVEL_DECLARE(downlo_segments)
MULTISCALE_LEVEL_DECLARE(downhi_segments)
MULTISCALE_LEVEL_DECLARE(downlo_lanes_part)
MULTISCALE_LEVEL_DECLARE(downhi_lanes_part)
MULTISCALE_LEVEL_DECLARE(uplo_lanes)
MULTISCALE_LEVEL_DECLARE(uplo_add_lanes)
MULTISCALE_LEVEL_DECLARE(uphi_add_lanes)

void to_lanes_part(const double* column, int q, int begin, int end, double* lanes)
{
    MULTISCALE_AT_LEVEL(to_lanes_part)(column, q, begin, end, lanes);
}

void from_lanes_part(const double* lanes, int q, int begin, int end, double* column)
{
    MULTISCALE_AT_LEVEL(from_lanes_part)(lanes, q, begin, end, column);
}

void segments_to_lanes_part(const double* x, int w, int pad, int begin, int end, double* lanes)
{
    MULTISCALE_AT_LEVEL(segments_to_lanes_part)(x, w, pad, begin, end, lanes);
}

void downlo_segments(const double* x, int first, int count, const double* h, int m, double* out)
{
    MULTISCALE_AT_LEVEL(downlo_segments)(x, first, count, h, m, out);
}

void downhi_segments(const double* x, int first, int count, const double* g, int m, double* out)
{
    MULTISCALE_AT_LEVEL(downhi_segments)(x, first, count, g, m, out);
}

void downlo_lanes_part(const double* x, int w, const double* h, int m, int shift, int begin,
                       int end, double* out)
{
    MULTISCALE_AT_LEVEL(downlo_lanes_part)(x, w, h, m, shift, begin, end, out);
}

void downhi_lanes_part(const double* x, int w, const double* g, int m, int shift, int begin,
                       int end, double* out)
{
    MULTISCALE_AT_LEVEL(downhi_lanes_part)(x, w, g, m, shift, begin, end, out);
}

void uplo_lanes(const double* x, int n, const double* h, int m, double* out)
{
    MULTISCALE_AT_LEVEL(uplo_lanes)(x, n, h, m, out);
}

void uplo_add_lanes(const double* x, int n, const double* h, int m, int rotate, double* acc)
{
    MULTISCALE_AT_LEVEL(uplo_add_lanes)(x, n, h, m, rotate, acc);
}

void uphi_add_lanes(const double* x, int n, const double* g, int m, int rotate, double* acc)
{
    MULTISCALE_AT_LEVEL(uphi_add_lanes)(x, n, g, m, rotate, acc);
}
#endif

}  // namespace kernels
