// Accuracy of the trigonometric plug-ins' kernels (and the Hartley core) beside FFTW's
// double-precision ones, both measured against FFTW's long-double transforms: the rms error
// relative to the reference in units of 2^-52, for n = 2^4 .. 2^22, and the round trips. Prints
// markdown rows; bench/accuracy_scipy.py prints SciPy's.

#include <cmath>
#include <cstdio>
#include <vector>

#include "cosine_packets/local_cosine.h"
#include "tests/trigonometric/reference_transforms.h"

namespace {

using reference::Transform;
using Vector = std::vector<double>;

// The generator starts from the same state on every call, so equal n gives equal samples, and a
// shorter signal is the beginning of a longer one.
Vector signal(int n)
{
    Vector x(n);
    unsigned long long state = 2024;
    for (double& v : x) {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        // The shift keeps the top 53 bits, an integer below 2^53 that a double holds exactly.
        // Scaling gives [0, 2) and the subtraction [-1, 1), both without rounding, so the input
        // adds no error of its own.
        v = static_cast<double>(state >> 11) * 0x1p-52 - 1.0;
    }
    return x;
}

using reference::ours;

// ||x' - x|| / ||x||, x' the round trip.
double round_trip(Transform forward, Transform inverse, const Vector& x)
{
    // The inner call runs first, so forward output feeds inverse. The original x serves as the
    // reference here and no FFTW result is needed.
    const Vector back = ours(inverse, ours(forward, x));
    double error = 0, norm = 0;
    for (std::size_t k = 0; k < x.size(); ++k) {
        error += (back[k] - x[k]) * (back[k] - x[k]);
        norm += x[k] * x[k];
    }
    return std::sqrt(error / norm);
}

// The spacing of doubles at 1. Dividing a relative error by it turns 2.2e-16 into about 1.
constexpr double kUlp = 0x1p-52;

Vector cospacket(const Vector& x, int D)
{
    const std::size_t n = x.size();
    // The table holds D + 1 levels of n values each. The work area is cut at 8n and 9n, leaving
    // the last argument 4n values.
    Vector table(n * (D + 1)), work(13 * n);
    cosine_packets::cospacket_decompose(x.data(), table.data(), work.data(), work.data() + 8 * n,
                                        work.data() + 9 * n, D, static_cast<int>(n));
    return table;
}

}  // namespace

int main()
{
    const struct {
        Transform t;
        const char* name;
    } transforms[] = {{Transform::dct2, "DCT-II"}, {Transform::dct3, "DCT-III"},
                      {Transform::dst2, "DST-II"}, {Transform::dst3, "DST-III"},
                      {Transform::dct4, "DCT-IV"}, {Transform::hartley, "Hartley"}};
    std::printf("| transform | n | ours rms | FFTW rms | ours / FFTW |\n|---|---|---|---|---|\n");
    for (const auto& [t, name] : transforms) {
        for (int m = 4; m <= 22; ++m) {
            const Vector x = signal(1 << m);
            // One long-double result judges both double-precision ones on the same x, so a last
            // column below 1 means ours is the closer.
            const std::vector<long double> r = reference::transform_long(t, x);
            const double e = reference::errors(ours(t, x), r).rms_relative / kUlp;
            const double f = reference::errors(reference::fftw_double(t, x), r).rms_relative / kUlp;
            std::printf("| %s | 2^%d | %.2f | %.2f | %.2f |\n", name, m, e, f, e / f);
        }
    }
    std::printf("\n| cosine packets, depth 4 | n | ours rms |\n|---|---|---|\n");
    // At the smallest length, 16, depth 4 halves the blocks down to 16 / 2^4 = 1 sample.
    for (int m = 4; m <= 22; m += 2) {
        const Vector x = signal(1 << m);
        const reference::Errors e =
            reference::errors(cospacket(x, 4), reference::cospacket_table(x, 4));
        std::printf("| table | 2^%d | %.2f |\n", m, e.rms_relative / kUlp);
    }
    std::printf("\n| round trip, rms | n | ours |\n|---|---|---|\n");
    for (int m = 4; m <= 22; ++m) {
        const Vector x = signal(1 << m);
        std::printf("| DCT-III(DCT-II(x)) | 2^%d | %.2f |\n", m,
                    round_trip(Transform::dct2, Transform::dct3, x) / kUlp);
        std::printf("| DST-III(DST-II(x)) | 2^%d | %.2f |\n", m,
                    round_trip(Transform::dst2, Transform::dst3, x) / kUlp);
        // The orthonormal DCT-IV is its own inverse, so it stands on both sides.
        std::printf("| DCT-IV(DCT-IV(x)) | 2^%d | %.2f |\n", m,
                    round_trip(Transform::dct4, Transform::dct4, x) / kUlp);
    }
}
