#include <cstddef>

#include "cosine_packets/local_cosine.h"
#include "kernels/arrays.h"
#include "kernels/dct4.h"

namespace cosine_packets {

void unfold(const double* y, double* w, double* left, double* right, int L, int h,
            const double* bp, const double* bm)
{
    for (int k = 0; k < L; ++k) w[k] = y[k];
    for (int i = 0; i < h; ++i) {
        const int j = L - 1 - i;
        left[j] = y[i] * bm[i];
        right[i] = (-bm[i]) * y[j];
        w[i] = bp[i] * y[i];
        w[j] = bp[i] * y[j];
    }
}

void edgeunfold(int side, double* v, int L, int h, const double* bp)
{
    for (int i = 0; i < h; ++i) {
        double& e = v[side == start_side ? i : L - 1 - i];
        e = ((1 - bp[i]) * e) / bp[i] + e;
    }
}

void edgeadd(int side, const double* src, double* dst, int L, int h)
{
    for (int i = 0; i < h; ++i) {
        const int k = side == start_side ? L - 1 - i : i;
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
    const int m = n / (1 << D);
    const int h = m / 2;
    if (m >= 2) kernels::makebell(h, bp, bm);
    for (int d = D; d >= 0; --d) {
        fillzeros(acc, n);
        const int nb = 1 << d;
        const int L = n / nb;
        if (L == 0) continue;
        const double* column = table + static_cast<std::ptrdiff_t>(d) * n;
        for (int b = 0; b < nb; ++b) {
            const int P = b * L;
            kernels::cosine_type4(column + P, y, work, L);
            double* w = work;  // the transform is done with its work array
            if (m >= 2) {
                unfold(y, w, left, right, L, h, bp, bm);
            } else {
                kernels::copydouble(y, w, L);
            }
            kernels::copyadd(w, acc + P, L);
            if (m < 2) continue;
            if (b == 0) {
                edgeunfold(start_side, acc, L, h, bp);
            } else {
                edgeadd(start_side, left, acc + P - L, L, h);
            }
            if (b < nb - 1) {
                edgeadd(end_side, right, acc + P + L, L, h);
            } else {
                edgeunfold(end_side, acc + P, L, h, bp);
            }
        }
        kernels::copyadd(acc, out, n);
    }
}

}  // namespace cosine_packets
