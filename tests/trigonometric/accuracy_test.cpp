// The trigonometric transforms at the longest lengths against FFTW's long-double transforms,
// which are a thousand times more accurate than any double transform, and their round trips.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "cosine_packets/local_cosine.h"
#include "kernels/dct4.h"
#include "kernels/hartley.h"
#include "tests/support/testing.h"
#include "tests/trigonometric/reference_transforms.h"

namespace {

using reference::Transform;
using testing_support::random_signal;
using Vector = std::vector<double>;

int log2_of(std::size_t n)
{
    int m = 0;
    while ((std::size_t{1} << m) < n) ++m;
    return m;
}

Vector ours(Transform t, Vector x)
{
    const std::size_t n = x.size();
    if (t == Transform::dct4) {
        Vector y(n), work(8 * n);
        kernels::cosine_type4(x.data(), y.data(), work.data(), static_cast<int>(n));
        return y;
    }
    Vector w(n), q(3 * n / 2 + 1, 0.0);
    const int m = log2_of(n);
    switch (t) {
        case Transform::dct2:
            kernels::dct(x.data(), w.data(), m, q.data());
            break;
        case Transform::dct3:
            kernels::idct(x.data(), w.data(), m, q.data());
            break;
        case Transform::dst2:
            kernels::dst(x.data(), w.data(), m, q.data());
            break;
        default:
            kernels::idst(x.data(), w.data(), m, q.data());
            break;
    }
    return x;
}

struct Bound {
    Transform t;
    const char* name;
    double rms;  // ||ours - reference|| / ||reference||
    double max;  // max |ours - reference| / max |reference|
};
// FFTW's double transforms reach 3.5e-16 rms at 2^20. The DCT-IV stays within 1e-15 rms. The
// DCT-II/III and DST-II/III carry the 15-digit 1/sqrt 2 and sqrt 2 of their definition, a
// systematic 1.1e-15 at 2^20 beside their rounding.
const Bound kBounds[] = {{Transform::dct2, "dct", 1.5e-15, 2e-15},
                         {Transform::dct3, "idct", 1.5e-15, 2e-15},
                         {Transform::dst2, "dst", 1.5e-15, 2e-15},
                         {Transform::dst3, "idst", 1.5e-15, 2e-15},
                         {Transform::dct4, "cosine_type4", 1e-15, 2e-15}};

TEST(Accuracy, AgainstLongDoubleFftw)
{
    for (int m : {16, 18, 20}) {
        const Vector x = random_signal(1 << m, 400 + m);
        for (const Bound& b : kBounds) {
            SCOPED_TRACE(std::string(b.name) + " n=2^" + std::to_string(m));
            const reference::Errors e =
                reference::errors(ours(b.t, x), reference::transform_long(b.t, x));
            EXPECT_LE(e.rms_relative, b.rms);
            EXPECT_LE(e.max_relative, b.max);
        }
    }
}

TEST(Accuracy, CosinePacketTableAgainstLongDouble)
{
    const int n = 1 << 20, D = 4;
    const Vector x = random_signal(n, 77);
    Vector table(static_cast<std::size_t>(n) * (D + 1)), work(13 * static_cast<std::size_t>(n));
    cosine_packets::cospacket_decompose(x.data(), table.data(), work.data(), work.data() + 8 * n,
                                        work.data() + 9 * n, D, n);
    const reference::Errors e = reference::errors(table, reference::cospacket_table(x, D));
    EXPECT_LE(e.rms_relative, 1e-15);
    EXPECT_LE(e.max_relative, 2e-15);
}

TEST(RoundTrip, InversesAtTwoToTheTwenty)
{
    // Two transforms' rounding: 3.4e-15 of the largest input measured for each pair.
    constexpr double kRoundTrip = 5e-15;
    const Vector x = random_signal(1 << 20, 99);
    const std::pair<Transform, Transform> pairs[] = {{Transform::dct2, Transform::dct3},
                                                     {Transform::dst2, Transform::dst3},
                                                     {Transform::dct3, Transform::dct2},
                                                     {Transform::dct4, Transform::dct4}};
    for (const auto& [forward, inverse] : pairs) {
        SCOPED_TRACE(static_cast<int>(forward));
        EXPECT_TRUE(testing_support::Near(ours(inverse, ours(forward, x)), x, kRoundTrip));
    }
}

}  // namespace
