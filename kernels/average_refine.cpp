#include "kernels/average_refine.h"

namespace kernels {

void QuadAveRefine(double* out1, double* out2, double* out3, double a, double b, double c)
{
    *out1 = (5 * a + 26 * b - 4 * c) / 27;
    *out2 = (-a + 29 * b - c) / 27;
    *out3 = (-4 * a + 26 * b + 5 * c) / 27;
}

void QuadAveRefineLeft(double* out1, double* out2, double* out3, double a, double b, double c)
{
    *out1 = (41 * a - 19 * b + 5 * c) / 27;
    *out2 = (26 * a + 2 * b - c) / 27;
    *out3 = (14 * a + 17 * b - 4 * c) / 27;
}

void AveRefineSeq(const double* s, double* f, int n, int degree)
{
    if (degree == 2) {
        QuadAveRefineLeft(&f[0], &f[1], &f[2], s[0], s[1], s[2]);
        for (int k = 1; k <= n - 2; ++k)
            QuadAveRefine(&f[3 * k], &f[3 * k + 1], &f[3 * k + 2], s[k - 1], s[k], s[k + 1]);
        // The last block is the first block of the reversed, negated end triple.
        double* last = f + 3 * (n - 1);
        QuadAveRefineLeft(&last[2], &last[1], &last[0], -s[n - 1], -s[n - 2], -s[n - 3]);
        last[0] = -last[0];
        last[1] = -last[1];
        last[2] = -last[2];
    } else if (degree == 0) {
        for (int j = 0; j < n; ++j) f[3 * j] = f[3 * j + 1] = f[3 * j + 2] = s[j];
    }
}

}  // namespace kernels
