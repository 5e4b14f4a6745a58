#include <cmath>
#include <memory>

#include "average_pyramid/pyramid.h"
#include "kernels/average_refine.h"

namespace average_pyramid {

void iwtave(const double* wc, int L, int degree, double* x, int n, int J)
{
    const auto pred = std::make_unique_for_overwrite<double[]>(n);
    int size = 1;  // 3^L
    for (int k = 0; k < L; ++k) size *= 3;
    const double coarse = std::pow(3.0, 0.5 * (J - L));
    for (int i = 0; i < size; ++i) x[i] = wc[i] / coarse;
    for (int j = L + 1; j <= J; ++j) {
        // The refinement reads x[0 .. size-1] before the loop below overwrites it.
        kernels::AveRefineSeq(x, pred.get(), size, degree);
        size *= 3;
        const double scale = std::pow(3.0, 0.5 * (J - j));
        for (int i = 0; i < size; ++i) x[i] = wc[size + i] / scale + pred[i];
    }
}

}  // namespace average_pyramid
