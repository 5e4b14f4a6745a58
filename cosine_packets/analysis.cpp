#include <cstddef>

#include "cosine_packets/local_cosine.h"
#include "kernels/dct4.h"

namespace cosine_packets {

void edgefold(int side, const double* src, double* edge, int block_length, int half_bell,
              const double* bp, const double* bm)
{
    for (int k = 0; k < half_bell; ++k) {
        if (bm[k] == 0.0) {
            edge[side == start_side ? block_length - 1 - k : k] = 0.0;
        } else if (side == start_side) {
            edge[block_length - 1 - k] = ((1 - bp[k]) * src[k]) / bm[k];
        } else {
            edge[k] = ((-src[block_length - 1 - k]) * (1 - bp[k])) / bm[k];
        }
    }
}

void fold(const double* cur, const double* left, const double* right, const double* bp,
          const double* bm, int half_bell, int block_length, double* dst)
{
    for (int k = 0; k < block_length; ++k) dst[k] = cur[k];
    for (int k = 0; k < half_bell; ++k) {
        const int j = block_length - 1 - k;
        dst[k] = bp[k] * dst[k] + bm[k] * left[j];
        dst[j] = bp[k] * dst[j] - bm[k] * right[k];
    }
}

void cospacket_decompose(const double* x, double* table, double* work, double* bm, double* bp,
                         double* edge, double* block, int D, int n)
{
    if (D < 0) return;
    const int finest_length = n / (1 << D);
    const int half_bell = finest_length / 2;
    if (finest_length >= 2) kernels::makebell(half_bell, bp, bm);
    for (int d = D; d >= 0; --d) {
        const int nb = 1 << d;
        const int block_length = n / nb;
        if (block_length == 0) continue;  // blocks shorter than one sample: nothing to compute
        double* column = table + static_cast<std::ptrdiff_t>(d) * n;
        for (int b = 0; b < nb; ++b) {
            const double* cur = x + static_cast<std::ptrdiff_t>(b) * block_length;
            if (finest_length < 2) {
                kernels::cosine_type4(cur, column + (cur - x), work, block_length);
                continue;
            }
            const double* left = cur - block_length;
            const double* right = cur + block_length;
            if (b == 0) {
                edgefold(start_side, x, edge, block_length, half_bell, bp, bm);
                left = edge;
            }
            if (b == nb - 1) {
                edgefold(end_side, cur, edge, block_length, half_bell, bp, bm);
                right = edge;
            }
            fold(cur, left, right, bp, bm, half_bell, block_length, block);
            kernels::cosine_type4(block, column + (cur - x), work, block_length);
        }
    }
}

}  // namespace cosine_packets
