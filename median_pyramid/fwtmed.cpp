#include <cmath>
#include <memory>

#include "kernels/median_refine.h"
#include "median_pyramid/pyramid.h"

namespace median_pyramid {

void fwtmed(double* x, int L, int degree, double* wc, int n, int J)
{
    const auto storage = std::make_unique_for_overwrite<double[]>(2 * static_cast<std::size_t>(n) + n / 3);
    double* cur = storage.get();  // level j, n values
    double* pred = cur + n;       // its prediction, n values
    double* med = pred + n;       // level j-1, n/3 values
    for (int i = 0; i < n; ++i) cur[i] = x[i];

    int size = n;  // 3^j
    for (int j = J; j > L; --j, size /= 3) {
        TriMergeSort(x, j, J);
        const int d = n / (size / 3);  // every block of d = 3^(J-j+1) values of x is sorted
        for (int b = 0; b < size / 3; ++b) med[b] = x[b * d + (d - 1) / 2];
        kernels::nonlinear_triadic_predict(med, pred, size / 3, degree);
        const double scale = std::pow(3.0, 0.5 * (J - j));
        for (int i = 0; i < size; ++i) wc[size + i] = scale * (cur[i] - pred[i]);
        for (int i = 0; i < size / 3; ++i) cur[i] = med[i];
    }
    // cur holds the medians of the last pass, or the signal itself when L = J.
    const double scale = std::pow(3.0, 0.5 * (J - L));
    for (int i = 0; i < size; ++i) wc[i] = scale * cur[i];
}

}  // namespace median_pyramid
