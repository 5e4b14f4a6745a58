/*
 * Refines a sequence threefold by passing two quadratic block rules, one for the ends and one for
 * the interior, to the shared sequence driver.
 */
#include "average_pyramid/linear_refine.h"

#include "kernels/refine_sequence.h"

namespace average_pyramid {

// Exact on a line: (0, 3, 6) gives 2, 3, 4.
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
    kernels::refine_linear_sequence<QuadLMIRefineLeft, QuadLMIRefine>(s, f, n, degree);
}

}  // namespace average_pyramid
