// The DCT-II/III and DST-II/III of kernels/dct4.h bit for bit against their slow twins, in place
// and apart, and on the values the split gives exactly.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kernels/dct4.h"
#include "tests/support/testing.h"
#include "tests/trigonometric/slow_split.h"

namespace {

using testing_support::BitIdentical;
using testing_support::random_signal;
using Vector = std::vector<double>;

struct Case {
    const char* name;
    bool inverse;
    bool sine;
};
const Case kCases[] = {{"cosine_type2", false, false},
                       {"cosine_type3", true, false},
                       {"sine_type2", false, true},
                       {"sine_type3", true, true}};

Vector fast(const Case& c, const Vector& x, bool in_place)
{
    const int n = static_cast<int>(x.size());
    Vector y = x, work(3 * x.size()), tables(kernels::cosine_split_table_size(n));
    kernels::cosine_split_tables(n, tables.data());
    const auto kernel = c.inverse ? kernels::cosine_type3 : kernels::cosine_type2;
    if (in_place) {
        kernel(y.data(), y.data(), work.data(), tables.data(), n, c.sine);
        return y;
    }
    kernel(x.data(), y.data(), work.data(), tables.data(), n, c.sine);
    return y;
}

Vector slow_of(const Case& c, const Vector& x)
{
    return c.inverse ? slow::cosine_type3(x, c.sine) : slow::cosine_type2(x, c.sine);
}

TEST(BitIdentical, AgainstTheSlowTwins)
{
    // Every level count up to 2^18, past the DCT-IVs' vector route (2^7), their cache blocks and
    // the levels' DCT-IVs side by side on workers (from 2^17); signed zeros and a spike among
    // the values.
    for (int n = 1; n <= (1 << 18); n *= 2) {
        Vector x = random_signal(n, 11 * n);
        for (int i = 0; i < n; i += 7) x[i] = (i % 2) ? -0.0 : 0.0;
        if (n > 3) x[3] = 1e300;
        for (const Case& c : kCases) {
            SCOPED_TRACE(std::string(c.name) + " n=" + std::to_string(n));
            const Vector slow = slow_of(c, x);
            EXPECT_TRUE(BitIdentical(fast(c, x, false), slow));
            EXPECT_TRUE(BitIdentical(fast(c, x, true), slow));
        }
    }
}

TEST(KnownValues, ConstantsAndPairs)
{
    // The factors 1/sqrt 2 of two levels make an exact 1/2: constants of length 4 and 16 give
    // their exact sums, and back.
    EXPECT_EQ(fast(kCases[0], {1, 1, 1, 1}, false), Vector({2, 0, 0, 0}));
    EXPECT_EQ(fast(kCases[1], {2, 0, 0, 0}, false), Vector({1, 1, 1, 1}));
    Vector sixteen(16, 0.0);
    sixteen[0] = 4;
    EXPECT_EQ(fast(kCases[0], Vector(16, 1.0), false), sixteen);
    EXPECT_EQ(fast(kCases[1], sixteen, false), Vector(16, 1.0));
    // n = 2: the DCT-II and the DST-II both give ((a + b) r, (a - b) r).
    const double r = 0.7071067811865476, a = 3.0, b = -1.25;
    EXPECT_EQ(fast(kCases[0], {a, b}, false), Vector({(a + b) * r, (a - b) * r}));
    EXPECT_EQ(fast(kCases[2], {a, b}, false), Vector({(a + b) * r, (a - b) * r}));
    // n = 1: the value itself.
    for (const Case& c : kCases) EXPECT_EQ(fast(c, {-2.5}, false), Vector({-2.5}));
}

}  // namespace
