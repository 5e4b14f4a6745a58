// The trigonometric transforms (the DCT-II/III and DST-II/III by the plug-ins' route, both sides
// of its change at 2^8) at short and long lengths against FFTW's long-double transforms,
// which are a thousand times more accurate than any double transform, and their round trips.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "cosine_packets/local_cosine.h"
#include "tests/support/testing.h"
#include "tests/trigonometric/reference_transforms.h"

namespace {

using reference::Transform;
using testing_support::random_signal;
using Vector = std::vector<double>;

using reference::ours;

struct Bound {
    Transform t;
    const char* name;
    double max;  // max |ours - reference| / max |reference|
};
// FFTW's double transforms reach 3.5e-16 rms at 2^20; ours stay within twice FFTW's rms error
// at every length, short and long.
const Bound kBounds[] = {
    {Transform::dct2, "dct", 2e-15},          {Transform::dct3, "idct", 2e-15},
    {Transform::dst2, "dst", 2e-15},          {Transform::dst3, "idst", 2e-15},
    {Transform::dct4, "cosine_type4", 2e-15}, {Transform::hartley, "hartley", 2e-15},
};

TEST(Accuracy, AgainstLongDoubleFftw)
{
    for (int m : {4, 5, 7, 8, 10, 16, 20}) {
        const Vector x = random_signal(1 << m, 400 + m);
        for (const Bound& b : kBounds) {
            SCOPED_TRACE(std::string(b.name) + " n=2^" + std::to_string(m));
            const std::vector<long double> r = reference::transform_long(b.t, x);
            const reference::Errors e = reference::errors(ours(b.t, x), r);
            const reference::Errors f = reference::errors(reference::fftw_double(b.t, x), r);
            EXPECT_LE(e.rms_relative, 2 * f.rms_relative);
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
