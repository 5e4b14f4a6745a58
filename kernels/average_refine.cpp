/*
 * Computes three fine values per coarse value from fixed weights over 27. The two block rules are
 * passed as template arguments to refine_linear_sequence, which applies them along the sequence.
 */
#include "kernels/average_refine.h"
#include "kernels/levels.h"

#include "kernels/refine_sequence.h"

// The code of this object's level (kernels/levels.h).
namespace kernels::MULTISCALE_LEVEL {

// Each row of weights sums to 27, so constants are kept, and the three outputs average to b: (0,
// 1, 2) gives 2/3, 1, 4/3.
void QuadAveRefine(double* out1, double* out2, double* out3, double a, double b, double c)
{
    *out1 = (5 * a + 26 * b - 4 * c) / 27;
    *out2 = (-a + 29 * b - c) / 27;
    *out3 = (-4 * a + 26 * b + 5 * c) / 27;
}

// Here the outputs average to a instead: (0, 1, 2) gives -1/3, 0, 1/3.
void QuadAveRefineLeft(double* out1, double* out2, double* out3, double a, double b, double c)
{
    *out1 = (41 * a - 19 * b + 5 * c) / 27;
    *out2 = (26 * a + 2 * b - c) / 27;
    *out3 = (14 * a + 17 * b - 4 * c) / 27;
}

void AveRefineSeq(const double* s, double* f, int n, int degree)
{
    // The end rule comes first; both have the same signature, so swapping them would still
    // compile.
    refine_linear_sequence<QuadAveRefineLeft, QuadAveRefine>(s, f, n, degree);
}

}  // namespace kernels::MULTISCALE_LEVEL

#if MULTISCALE_ENTRIES
namespace kernels {
MULTISCALE_LEVEL_DECLARE(QuadAveRefine)
MULTISCALE_LEVEL_DECLARE(QuadAveRefineLeft)
MULTISCALE_LEVEL_DECLARE(AveRefineSeq)

void QuadAveRefine(double* out1, double* out2, double* out3, double a, double b, double c)
{
    MULTISCALE_AT_LEVEL(QuadAveRefine)(out1, out2, out3, a, b, c);
}

void QuadAveRefineLeft(double* out1, double* out2, double* out3, double a, double b, double c)
{
    MULTISCALE_AT_LEVEL(QuadAveRefineLeft)(out1, out2, out3, a, b, c);
}

void AveRefineSeq(const double* s, double* f, int n, int degree)
{
    MULTISCALE_AT_LEVEL(AveRefineSeq)(s, f, n, degree);
}
}  // namespace kernels
#endif
