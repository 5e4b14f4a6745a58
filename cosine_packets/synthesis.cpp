#include <algorithm>
#include <cstddef>
#include <memory>

#include "cosine_packets/level_pieces.h"
#include "cosine_packets/local_cosine.h"
#include "kernels/arrays.h"
#include "kernels/dct4.h"
#include "kernels/parallel.h"

namespace cosine_packets {

void unfolded_level(const double* y, int n, int block_length, int half_bell, const double* bp,
                    const double* bm, int lo, int hi, double* acc)
{
    const int L = block_length, h = half_bell;
    for (int k = lo; k < hi;) {
        const int P = k / L * L;  // the start of k's block
        const int i = k - P;
        if (i < h) {
            // Across the block's start: its own part and the spill of the block before, which
            // the accumulator received first.
            const int end = std::min(hi, P + h);
            if (P == 0) {
                for (; k < end; ++k) {
                    const int r = k - P;
                    const double v = 0.0 + bp[r] * y[k];
                    acc[k] = ((1 - bp[r]) * v) / bp[r] + v;
                }
            } else {
                for (; k < end; ++k) {
                    const int r = k - P;
                    const double spill = (-bm[r]) * y[P - 1 - r];
                    acc[k] = (0.0 + spill) + bp[r] * y[k];
                }
            }
        } else if (i < L - h) {
            const int end = std::min(hi, P + L - h);
            for (; k < end; ++k) acc[k] = 0.0 + y[k];
        } else {
            // Across the block's end: its own part, then the spill of the block after.
            const int end = std::min(hi, P + L);
            if (P + L == n) {
                for (; k < end; ++k) {
                    const int r = P + L - 1 - k;
                    const double v = 0.0 + bp[r] * y[k];
                    acc[k] = ((1 - bp[r]) * v) / bp[r] + v;
                }
            } else {
                for (; k < end; ++k) {
                    const int r = P + L - 1 - k;
                    const double spill = y[P + L + r] * bm[r];
                    acc[k] = (0.0 + bp[r] * y[k]) + spill;
                }
            }
        }
    }
}

namespace {

// The inverse DCT-IVs of the blocks of one piece into y (the level's n values); see
// block_transform for tables and work.
void transform_piece(const double* table, int n, const Piece& piece, double* y,
                     const double* tables, double* work)
{
    const int L = n >> piece.level;
    const double* column = table + static_cast<std::ptrdiff_t>(piece.level) * n;
    for (int b = piece.first_block; b < piece.first_block + piece.blocks; ++b) {
        const std::ptrdiff_t P = static_cast<std::ptrdiff_t>(b) * L;
        block_transform(column + P, y + P, L, tables, work);
    }
}

// Runs of output samples for the pass that adds the levels into out.
constexpr int kAddSamples = 1 << 14;

}  // namespace

void cpsynthesis(const double* table, int n, int D, double* out, double* bm, double* bp,
                 double* level, double* acc, double* work)
{
    for (int k = 0; k < n; ++k) out[k] = 0.0;
    if (D < 0) return;
    const int finest_length = n / (1 << D);
    const int half_bell = finest_length / 2;
    if (finest_length >= 2) kernels::makebell(half_bell, bp, bm);
    const int workers = kernels::workers_for(piece_count(n, 0, D, kPieceSamples),
                                             static_cast<double>(n) * (D + 1) * kWorkPerEntry);
    // Each level's values are made in acc and then added into out by copyadd, as one pass of
    // the level's accumulator, which also fixes which NaN an addition of two NaNs keeps.
    if (workers == 1) {
        // One level at a time: its blocks transformed into `level`, then unfolded and added.
        for (int d = D; d >= 0; --d) {
            // Levels of several blocks make their tables once, after the 4L doubles of work.
            double* tables = d == 0 ? nullptr : work + 4 * (static_cast<std::ptrdiff_t>(n) >> d);
            if (tables != nullptr) kernels::cosine_type4_tables(n >> d, tables);
            transform_piece(table, n, {d, 0, 1 << d}, level, tables, work);
            unfolded_level(level, n, n >> d, half_bell, bp, bm, 0, n, acc);
            kernels::copyadd(acc, out, n);
        }
        return;
    }
    const std::vector<Piece> pieces = threaded_pieces(n, D, kPieceSamples);
    const int count = static_cast<int>(pieces.size());
    // All levels transformed at once, the long blocks first, a long level 0 after the others on
    // every worker; level 0 goes into `level`. Then each run of out is summed over the levels in
    // the serial order.
    const Doubles levels = fresh_doubles(static_cast<std::size_t>(n) * static_cast<std::size_t>(D));
    const auto level_values = [&](int d) {
        return d == 0 ? level : levels.get() + static_cast<std::ptrdiff_t>(d - 1) * n;
    };
    LevelTables tables(n, D);
    WorkArrays works(workers, work);
    kernels::run_pieces(count, workers, [&](int worker, int p) {
        const Piece& piece = pieces[p];
        if (piece.blocks == 0) {
            tables.of(piece.level);
            return;
        }
        transform_piece(table, n, piece, level_values(piece.level), tables.of(piece.level),
                        works.of(worker, block_work(n, piece.level)));
    });
    if (n >= kLevelZeroApart) transform_piece(table, n, {0, 0, 1}, level, tables.of(0), work);
    const int runs = (n + kAddSamples - 1) / kAddSamples;
    kernels::run_pieces(runs, std::min(workers, runs), [&](int, int r) {
        const int lo = r * kAddSamples, hi = std::min(n, lo + kAddSamples);
        for (int d = D; d >= 0; --d) {
            unfolded_level(level_values(d), n, n >> d, half_bell, bp, bm, lo, hi, acc);
            kernels::copyadd(acc + lo, out + lo, hi - lo);
        }
    });
}

}  // namespace cosine_packets
