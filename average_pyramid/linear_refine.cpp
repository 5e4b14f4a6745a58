#include "average_pyramid/linear_refine.h"

namespace average_pyramid {

void QuadLMIRefine(double* out1, double* out2, double* out3, double a, double b, double c)
{
    *out1 = (2 * a + 8 * b - c) / 9;
    *out2 = b;
    *out3 = (-a + 8 * b + 2 * c) / 9;
}

void QuadLMIRefineLeft(double* out1, double* out2, double* out3, double a, double b, double c)
{
    *out1 = (14 * a - 7 * b + 2 * c) / 9;
    *out2 = a;
    *out3 = (5 * a + 5 * b - c) / 9;
}

void LMIRefineSeq(const double* s, double* f, int n, int degree)
{
    if (degree == 2) {
        QuadLMIRefineLeft(&f[0], &f[1], &f[2], s[0], s[1], s[2]);
        for (int k = 1; k <= n - 2; ++k)
            QuadLMIRefine(&f[3 * k], &f[3 * k + 1], &f[3 * k + 2], s[k - 1], s[k], s[k + 1]);
        // The last block is the first block of the reversed, negated end triple.
        double* last = f + 3 * (n - 1);
        QuadLMIRefineLeft(&last[2], &last[1], &last[0], -s[n - 1], -s[n - 2], -s[n - 3]);
        last[0] = -last[0];
        last[1] = -last[1];
        last[2] = -last[2];
    } else if (degree == 0) {
        for (int j = 0; j < n; ++j) f[3 * j] = f[3 * j + 1] = f[3 * j + 2] = s[j];
    }
}

}  // namespace average_pyramid
