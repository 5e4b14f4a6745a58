/*
 * Gathers strided values into a contiguous line, or scatters such a line back.
 */
#include "orthogonal/planar.h"

namespace orthogonal {

void unpackdouble(const double* src, int count, int step, int start, double* dst)
{
    for (int k = 0; k < count; ++k) dst[k] = src[start + k * step];
}

void packdouble(const double* src, int count, int step, int start, double* dst)
{
    // Elements of dst between the strides keep their values.
    for (int k = 0; k < count; ++k) dst[start + k * step] = src[k];
}

}  // namespace orthogonal
