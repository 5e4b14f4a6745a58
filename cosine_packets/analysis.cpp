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

void cospacket_decompose(const double* x, double* table, double* work, double* bm, double* bp,
                         int D, int n)
{
    if (D < 0) return;
    const int finest_length = n / (1 << D);
    const int half_bell = finest_length / 2;
    if (finest_length >= 2) kernels::makebell(half_bell, bp, bm);
    // Each block is folded into its place in the table and transformed there.
    const std::vector<Piece> pieces = level_pieces(n, 0, D, kPieceSamples);
    const int count = static_cast<int>(pieces.size());
    const int workers =
        kernels::workers_for(count, static_cast<double>(n) * (D + 1) * kWorkPerEntry);
    WorkArrays works(workers, work);
    kernels::run_pieces(count, workers, [&](int worker, int p) {
        const Piece& piece = pieces[p];
        const int L = n >> piece.level;
        double* w = works.of(worker, L);
        double* column = table + static_cast<std::ptrdiff_t>(piece.level) * n;
        for (int b = piece.first_block; b < piece.first_block + piece.blocks; ++b) {
            const std::ptrdiff_t P = static_cast<std::ptrdiff_t>(b) * L;
            if (finest_length < 2) {
                kernels::cosine_type4(x + P, column + P, w, L);
            } else {
                fold_block(x, n, b, L, half_bell, bp, bm, column + P);
                kernels::cosine_type4(column + P, column + P, w, L);
            }
        }
    });
}

}  // namespace cosine_packets
