#include <cstddef>

#include "cosine_packets/local_cosine.h"
#include "kernels/dct4.h"

namespace cosine_packets {

void edgefold(int side, const double* src, double* edge, int L, int h, const double* bp,
              const double* bm)
{
    for (int k = 0; k < h; ++k) {
        if (bm[k] == 0.0) {
            edge[side == start_side ? L - 1 - k : k] = 0.0;
        } else if (side == start_side) {
            edge[L - 1 - k] = ((1 - bp[k]) * src[k]) / bm[k];
        } else {
            edge[k] = ((-src[L - 1 - k]) * (1 - bp[k])) / bm[k];
        }
    }
}

void fold(const double* cur, const double* left, const double* right, const double* bp,
          const double* bm, int h, int L, double* dst)
{
    for (int k = 0; k < L; ++k) dst[k] = cur[k];
    for (int k = 0; k < h; ++k) {
        const int j = L - 1 - k;
        dst[k] = bp[k] * dst[k] + bm[k] * left[j];
        dst[j] = bp[k] * dst[j] - bm[k] * right[k];
    }
}

void cospacket_decompose(const double* x, double* table, double* work, double* bm, double* bp,
                         double* edge, double* block, int D, int n)
{
    if (D < 0) return;
    const int m = n / (1 << D);
    const int h = m / 2;
    if (m >= 2) kernels::makebell(h, bp, bm);
    for (int d = D; d >= 0; --d) {
        const int nb = 1 << d;
        const int L = n / nb;
        if (L == 0) continue;  // blocks shorter than one sample: nothing to compute
        double* column = table + static_cast<std::ptrdiff_t>(d) * n;
        for (int b = 0; b < nb; ++b) {
            const double* cur = x + static_cast<std::ptrdiff_t>(b) * L;
            if (m < 2) {
                kernels::cosine_type4(cur, column + (cur - x), work, L);
                continue;
            }
            const double* left = cur - L;
            const double* right = cur + L;
            if (b == 0) {
                edgefold(start_side, x, edge, L, h, bp, bm);
                left = edge;
            }
            if (b == nb - 1) {
                edgefold(end_side, cur, edge, L, h, bp, bm);
                right = edge;
            }
            fold(cur, left, right, bp, bm, h, L, block);
            kernels::cosine_type4(block, column + (cur - x), work, L);
        }
    }
}

}  // namespace cosine_packets
