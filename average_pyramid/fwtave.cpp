#include <cmath>
#include <memory>

#include "average_pyramid/pyramid.h"
#include "kernels/average_refine.h"

namespace average_pyramid {

void fwtave(const double* x, int L, int degree, double* wc, int n, int J)
{
    const auto storage = std::make_unique_for_overwrite<double[]>(2 * static_cast<std::size_t>(n) + n / 3);
    double* cur = storage.get();  // level j, n values
    double* pred = cur + n;       // its prediction, n values
    double* avg = pred + n;       // level j-1, n/3 values
    for (int i = 0; i < n; ++i) cur[i] = x[i];

    int size = n;  // 3^j
    for (int j = J; j > L; --j, size /= 3) {
        for (int b = 0; b < size / 3; ++b) avg[b] = ((cur[3 * b] + cur[3 * b + 1]) + cur[3 * b + 2]) / 3;
        kernels::AveRefineSeq(avg, pred, size / 3, degree);
        const double scale = std::pow(3.0, 0.5 * (J - j));
        for (int i = 0; i < size; ++i) wc[size + i] = scale * (cur[i] - pred[i]);
        for (int b = 0; b < size / 3; ++b) cur[b] = avg[b];
    }
    // cur holds the means of the last pass, or the signal itself when L = J.
    const double scale = std::pow(3.0, 0.5 * (J - L));
    for (int i = 0; i < size; ++i) wc[i] = scale * cur[i];
}

}  // namespace average_pyramid
