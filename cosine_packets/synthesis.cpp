#include <cstddef>

#include "cosine_packets/local_cosine.h"
#include "kernels/arrays.h"
#include "kernels/dct4.h"

namespace cosine_packets {

void unfold(const double* y, double* w, double* left, double* right, int block_length,
            int half_bell, const double* bp, const double* bm)
{
    for (int k = 0; k < block_length; ++k) w[k] = y[k];
    for (int i = 0; i < half_bell; ++i) {
        const int j = block_length - 1 - i;
        left[j] = y[i] * bm[i];
        right[i] = (-bm[i]) * y[j];
        w[i] = bp[i] * y[i];
        w[j] = bp[i] * y[j];
    }
}

void edgeunfold(int side, double* v, int block_length, int half_bell, const double* bp)
{
    for (int i = 0; i < half_bell; ++i) {
        double& e = v[side == start_side ? i : block_length - 1 - i];
        e = ((1 - bp[i]) * e) / bp[i] + e;
    }
}

void edgeadd(int side, const double* src, double* dst, int block_length, int half_bell)
{
    for (int i = 0; i < half_bell; ++i) {
        const int k = side == start_side ? block_length - 1 - i : i;
        dst[k] = dst[k] + src[k];
    }
}

void fillzeros(double* p, unsigned count)
{
    for (unsigned k = 0; k < count; ++k) p[k] = 0.0;
}

void cpsynthesis(const double* table, int n, int D, double* out, double* bm, double* bp, double* y,
                 double* left, double* right, double* acc, double* work)
{
    fillzeros(out, n);
    if (D < 0) return;
    const int finest_length = n / (1 << D);
    const int half_bell = finest_length / 2;
    if (finest_length >= 2) kernels::makebell(half_bell, bp, bm);
    for (int d = D; d >= 0; --d) {
        fillzeros(acc, n);
        const int nb = 1 << d;
        const int block_length = n / nb;
        if (block_length == 0) continue;
        const double* column = table + static_cast<std::ptrdiff_t>(d) * n;
        for (int b = 0; b < nb; ++b) {
            const int P = b * block_length;
            kernels::cosine_type4(column + P, y, work, block_length);
            double* w = work;  // the transform is done with its work array
            if (finest_length >= 2) {
                unfold(y, w, left, right, block_length, half_bell, bp, bm);
            } else {
                kernels::copydouble(y, w, block_length);
            }
            kernels::copyadd(w, acc + P, block_length);
            if (finest_length < 2) continue;
            if (b == 0) {
                edgeunfold(start_side, acc, block_length, half_bell, bp);
            } else {
                edgeadd(start_side, left, acc + P - block_length, block_length, half_bell);
            }
            if (b < nb - 1) {
                edgeadd(end_side, right, acc + P + block_length, block_length, half_bell);
            } else {
                edgeunfold(end_side, acc + P, block_length, half_bell, bp);
            }
        }
        kernels::copyadd(acc, out, n);
    }
}

}  // namespace cosine_packets
