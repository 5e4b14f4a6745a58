// Wavelet shrinkage of a noisy step through the checked layer: analysis, hard threshold of the
// details, synthesis; the same with the toolbox's denoiser (SureShrink); then a bad length,
// caught as std::invalid_argument.

#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <vector>

#include <multiscale/filters/filter_bank.h>
#include <multiscale/orthogonal/checked.h>
#include <multiscale/shrinkage/checked.h>

int main()
{
    const std::span<const double> daub4 = filters::orthonormal_filter("daub4");  // alias "db2"
    const int n = 256;
    std::vector<double> x(n);
    for (int i = 0; i < n; ++i) x[i] = (i < n / 2 ? 1.0 : -1.0) + 0.1 * std::sin(37.0 * i);

    using namespace orthogonal::checked;
    Matrix wc = ortho_decompose(host::checked::row(x), 3, daub4);
    int kept = 0;
    for (int i = 8; i < n; ++i) {  // details start after the 2^3 coarse values
        if (std::abs(wc.values[i]) < 0.3)
            wc.values[i] = 0.0;
        else
            ++kept;
    }
    const Matrix y = ortho_reconstruct({wc.values, wc.rows, wc.cols}, 3, daub4);
    double error = 0.0;
    for (int i = 0; i < n; ++i)
        error = std::max(error, std::abs(y.values[i] - (i < n / 2 ? 1.0 : -1.0)));
    std::printf("%d of %d details kept; largest distance to the step %.3f\n", kept, n - 8, error);

    const auto sure = shrinkage::checked::ortho_denoise(host::checked::row(x), 3, daub4, "sure");
    double sure_error = 0.0;
    for (int i = 0; i < n; ++i)
        sure_error = std::max(sure_error, std::abs(sure.y.values[i] - (i < n / 2 ? 1.0 : -1.0)));
    std::printf("SureShrink: largest distance to the step %.3f\n", sure_error);

    try {
        ortho_decompose(host::checked::row(std::vector<double>(100, 0.0)), 3, daub4);
    } catch (const std::invalid_argument& e) {
        std::printf("refused: %s\n", e.what());
        return 0;
    }
    return 1;
}
