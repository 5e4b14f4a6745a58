// The DCT-IV over several threads: long transforms share the independent pieces of their stages
// out over workers (kernels/parallel.h), short ones and a single thread take the serial route.

#include <algorithm>
#include <cstddef>

#include "kernels/dct4.h"
#include "kernels/parallel.h"

// The steps this route does not use.
#pragma GCC diagnostic ignored "-Wunused-function"
#include "kernels/dct4_steps.h"

namespace kernels {

namespace {

// The same transforms with their independent pieces shared out over several workers: each piece
// runs the butterflies of the serial code in the same order, on points no other piece touches.
// The shared route has copies of its own of the steps it splits differently; the blocks of the
// middle stages run the serial route's own stages_in_block.

// The same for J >= 8, its tiles shared out over workers (more than one) in runs of mids.
void place_reversed_shared(const double* src, const Layout w, int J, const Placement& pl,
                           bool first_stages, int workers)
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
    // The tiles of distinct mids write distinct points; workers take runs of kMidsPerPiece.
    constexpr unsigned kMidsPerPiece = 16;
    const int pieces = static_cast<int>((mids + kMidsPerPiece - 1) / kMidsPerPiece);
    run_pieces(pieces, std::min(workers, pieces), [&](int, int piece) {
        const unsigned begin = static_cast<unsigned>(piece) * kMidsPerPiece;
        const unsigned end = std::min(mids, begin + kMidsPerPiece);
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
            unsigned bit = mids >> 1;
            while (rmid & bit) {
                rmid ^= bit;
                bit >>= 1;
            }
            rmid |= bit;
        }
    });
}

// The same, tiles shared out over workers (more than one).
void stages_in_tiles_shared(const Layout w, int J, std::size_t points, int first, int k,
                            int workers)
{
    const std::size_t h = std::size_t{1} << (first - 2);
    const std::size_t rows = std::size_t{1} << k;
    // Tiles touch disjoint points: workers take kTilesPerPiece of them at a time.
    constexpr std::size_t kTilesPerPiece = 8;
    const std::size_t tiles_per_group = h / kTilePoints;
    const std::size_t tiles = points / (rows * h) * tiles_per_group;
    const int pieces = static_cast<int>((tiles + kTilesPerPiece - 1) / kTilesPerPiece);
    run_pieces(pieces, std::min(workers, pieces), [&](int, int piece) {
        const std::size_t first_tile = static_cast<std::size_t>(piece) * kTilesPerPiece;
        const std::size_t end_tile = std::min(tiles, first_tile + kTilesPerPiece);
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
    });
}

// The same, its blocks and tiles shared out over workers (more than one).
void middle_stages_shared(const Layout w, int n, int J, bool first_done, int workers)
{
    const std::size_t points = 2 * static_cast<std::size_t>(n);
    // Stage s works in groups of 2^(s-1) points; stages 3 and 4 always fit (n >= 8).
    const std::size_t block = std::min(points, kBlockPoints);
    int in_block = 2;
    while (in_block < J + 1 && (std::size_t{1} << in_block) <= block) ++in_block;
    // Blocks, and tiles within one call of stages_in_tiles, touch disjoint points.
    const int blocks = static_cast<int>(points / block);
    run_pieces(blocks, std::min(workers, blocks), [&](int, int b) {
        const std::size_t begin = static_cast<std::size_t>(b) * block;
        stages_in_block(w, J, begin, begin + block, in_block, first_done);
    });
    for (int stage = in_block + 1; stage <= J + 1; stage += kTileStages)
        stages_in_tiles_shared(w, J, points, stage, std::min(kTileStages, J + 2 - stage), workers);
}

// The same, runs of c shared out over workers (more than one).
void last_stage_and_combine_shared(const Layout w, int n, double* dst, int workers)
{
    const std::size_t N = static_cast<std::size_t>(n);
    // Each c reads and writes its own four points and outputs: workers take runs of them.
    constexpr std::size_t kPerPiece = 1024;
    const int pieces = static_cast<int>((N / 2 + kPerPiece - 1) / kPerPiece);
    run_pieces(pieces, std::min(workers, pieces), [&](int, int piece) {
        const std::size_t begin = static_cast<std::size_t>(piece) * kPerPiece;
        const std::size_t end = std::min(N / 2, begin + kPerPiece);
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

// The workers for one transform: its 4n log2(n) or so multiply-adds decide, so that short
// transforms stay serial.
int workers_of(int n, int J)
{
    return workers_for(n / 1024 + 1, 4.0 * static_cast<double>(n) * static_cast<double>(J));
}

}  // namespace

void cosine_type4(const double* src, double* dst, double* work, int n)
{
    const int J = n < 8 ? 0 : stages_of(n);
    const int workers = J < 8 ? 1 : workers_of(n, J);
    if (workers <= 1) {
        cosine_type4_serial(src, dst, work, n);
        return;
    }
    const std::size_t N = static_cast<std::size_t>(n);
    const Layout layout(work, work + 4 * N, N, false);
    // Past kFusedPlacement the placement runs apart from the twiddle recurrences anyway: here it
    // runs beside them, on a second worker, into the points while the first writes the tables.
    Ends ends;
    if (n > kFusedPlacement)
        run_workers(2, [&](int worker) {
            if (worker == 0)
                ends = place_and_tabulate(nullptr, n, J, layout);
            else
                place_reversed(src, layout, J, Placement(n), false);
        });
    else
        ends = place_and_tabulate(src, n, J, layout);
    middle_stages_shared(layout, n, J, false, workers);
    last_stage_and_combine(layout, n, UpperChains(ends), dst);
}

void cosine_type4(const double* src, double* dst, double* work, const double* tables, int n)
{
    const int J = n < 8 ? 0 : stages_of(n);
    const int workers = J < 8 ? 1 : workers_of(n, J);
    if (workers <= 1) {
        cosine_type4_serial(src, dst, work, tables, n);
        return;
    }
    // Only read: the phases take their tables through the layout's pointers.
    const Layout layout(work, const_cast<double*>(tables), static_cast<std::size_t>(n), true);
    place_reversed_shared(src, layout, J, Placement(n), true, workers);
    middle_stages_shared(layout, n, J, true, workers);
    last_stage_and_combine_shared(layout, n, dst, workers);
}

}  // namespace kernels
