/*
 * Builds the cosine packet table level by level: each block is folded with its neighbours straight
 * into its slot in the table, then transformed there by the DCT-IV. One bell, sized by the finest
 * level, serves all levels and must be filled before any block is folded. A single worker walks
 * the levels from deepest to coarsest and reuses one work array, while several workers take pieces
 * of blocks and share the twiddle tables. Blocks read only x and write disjoint ranges, so their
 * order does not affect the result.
 */
#include <cstddef>

#include "cosine_packets/level_pieces.h"
#include "cosine_packets/local_cosine.h"
#include "kernels/dct4.h"
#include "kernels/parallel.h"

namespace cosine_packets {

void fold_block(const double* x, int n, int b, int block_length, int half_bell, const double* bp,
                const double* bm, double* dst)
{
    const int L = block_length, h = half_bell;
    const std::ptrdiff_t P = static_cast<std::ptrdiff_t>(b) * L;
    const double* cur = x + P;
    for (int k = h; k < L - h; ++k) dst[k] = cur[k];
    if (P > 0) {
        for (int k = 0; k < h; ++k) dst[k] = bp[k] * cur[k] + bm[k] * cur[-1 - k];
    } else {
        for (int k = 0; k < h; ++k) {
            // The virtual neighbour is solved from bp x + bm e = x, so the end sample survives the
            // fold. With bp = 0.8, bm = 0.6 and x = 5, e is 1 / 0.6 and the sum is 4 + 1 = 5.
            const double e = bm[k] == 0.0 ? 0.0 : ((1 - bp[k]) * cur[k]) / bm[k];
            dst[k] = bp[k] * cur[k] + bm[k] * e;
        }
    }
    if (P + L < n) {
        for (int k = 0; k < h; ++k) dst[L - 1 - k] = bp[k] * cur[L - 1 - k] - bm[k] * cur[L + k];
    } else {
        for (int k = 0; k < h; ++k) {
            const double e = bm[k] == 0.0 ? 0.0 : ((-cur[L - 1 - k]) * (1 - bp[k])) / bm[k];
            dst[L - 1 - k] = bp[k] * cur[L - 1 - k] - bm[k] * e;
        }
    }
}

namespace {

// Blocks first .. first + count - 1 of level d, each folded into its place in the table and
// transformed there (see block_transform for tables and w).
void analyse_blocks(const double* x, int n, int d, int first, int count, int finest_length,
                    const double* bp, const double* bm, double* table, const double* tables,
                    double* w)
{
    const int L = n >> d;
    double* column = table + static_cast<std::ptrdiff_t>(d) * n;
    for (int b = first; b < first + count; ++b) {
        const std::ptrdiff_t P = static_cast<std::ptrdiff_t>(b) * L;
        // No bell has been made in this case, so bp and bm must not be read.
        if (finest_length < 2) {
            block_transform(x + P, column + P, L, tables, w);
        } else {
            fold_block(x, n, b, L, finest_length / 2, bp, bm, column + P);
            block_transform(column + P, column + P, L, tables, w);
        }
    }
}

}  // namespace

void cospacket_decompose(const double* x, double* table, double* work, double* bm, double* bp,
                         int D, int n)
{
    if (D < 0) return;
    // Zero when 2^D exceeds n: n = 8 and D = 5 give 8 / 32 = 0, hence no bell.
    const int finest_length = n / (1 << D);
    if (finest_length >= 2) kernels::makebell(finest_length / 2, bp, bm);
    const int workers = kernels::workers_for(piece_count(n, 0, D, kPieceSamples),
                                             static_cast<double>(n) * (D + 1) * kWorkPerEntry);
    if (workers == 1) {
        // Levels of several blocks make their tables once, after the 4L doubles of work.
        for (int d = D; d >= 0; --d) {
            const int L = n >> d;
            // Deep levels come first here, so an empty one is skipped and the loop goes on to the
            // longer blocks.
            if (L == 0) continue;
            // For d >= 1, L is at most n / 2, so the 4L doubles end by 2n and leave at least 6n of
            // work for the tables.
            double* tables = d == 0 ? nullptr : work + 4 * static_cast<std::ptrdiff_t>(L);
            if (tables != nullptr) kernels::cosine_type4_tables(L, tables);
            analyse_blocks(x, n, d, 0, 1 << d, finest_length, bp, bm, table, tables, work);
        }
        return;
    }
    const std::vector<Piece> pieces = threaded_pieces(n, D, kPieceSamples);
    LevelTables tables(n, D);
    WorkArrays works(workers, work);
    kernels::run_pieces(static_cast<int>(pieces.size()), workers, [&](int worker, int p) {
        const Piece& piece = pieces[p];
        // A piece without blocks only gets its level's tables made ahead of the blocks that use
        // them.
        if (piece.blocks == 0) {
            tables.of(piece.level);
            return;
        }
        analyse_blocks(x, n, piece.level, piece.first_block, piece.blocks, finest_length, bp, bm,
                       table, tables.of(piece.level), works.of(worker, block_work(n, piece.level)));
    });
    // A long level 0 on every worker; the caller's work is free again.
    if (n >= kLevelZeroApart)
        analyse_blocks(x, n, 0, 0, 1, finest_length, bp, bm, table, tables.of(0), work);
}

}  // namespace cosine_packets
