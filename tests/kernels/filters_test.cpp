// The periodized filter stages against their slow twins, the worked values, and the filter set.

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>
#include <vector>

#include "kernels/arrays.h"
#include "kernels/direct_merge.h"
#include "kernels/filters.h"
#include "kernels/lanes.h"
#include "tests/support/slow_filters.h"
#include "tests/support/testing.h"

namespace {

using testing_support::BitIdentical;
using testing_support::random_signal;

using Kernel = void (*)(const double*, int, const double*, int, double*);
using SlowKernel = std::vector<double> (*)(const std::vector<double>&, const std::vector<double>&);

// Ties each fast kernel to the slow function that must reproduce it, so one loop can cover all
// four. The fast form takes pointers and lengths and writes into the caller's storage; the slow
// form returns its own vector.
struct Stage {
    const char* name;
    Kernel fast;
    SlowKernel slow;
    bool synthesis;  // n inputs give 2n outputs
};
const Stage kStages[] = {{"downlo", kernels::downlo, slow::downlo, false},
                         {"downhi", kernels::downhi, slow::downhi, false},
                         {"uplo", kernels::uplo, slow::uplo, true},
                         {"uphi", kernels::uphi, slow::uphi, true}};

// Runs the fast kernel into a buffer guarded on both sides, so a write outside the outputs shows.
std::vector<double> run_guarded(const Stage& stage, const std::vector<double>& x,
                                const std::vector<double>& filter)
{
    const int n = static_cast<int>(x.size());
    // Sets the buffer size, so a wrong synthesis flag would misplace the rear guard. For n = 8 an
    // analysis stage gives 4 values and a synthesis stage 16. For n = 1 analysis gives none, and
    // the two guards sit side by side.
    const int outputs = stage.synthesis ? 2 * n : n / 2;
    const double guard = -12345.0;
    std::vector<double> buffer(outputs + 2, guard);
    stage.fast(x.data(), n, filter.data(), static_cast<int>(filter.size()), buffer.data() + 1);
    // These checks don't stop the test, so the outputs are still returned and compared after a
    // guard has been hit.
    EXPECT_EQ(buffer.front(), guard) << "wrote before its outputs";
    EXPECT_EQ(buffer.back(), guard) << "wrote past its outputs";
    return std::vector<double>(buffer.begin() + 1, buffer.end() - 1);
}

// Every filter length whose loops are unrolled (4, 6, 8, 10, 12, 16, 20), odd ones, none, the
// longest the lane tiles of the analysis take (128) and the next, and one longer than the signal.
std::vector<int> filter_lengths(int n)
{
    return {0, 1, 2, 3, 4, 6, 7, 8, 10, 12, 16, 20, 128, 130, 2 * n + 3};
}

// The parameter is the signal length n. Both parameterized tests below share this fixture and so
// run at the same lengths.
class BitIdenticalToSlowTwin : public testing::TestWithParam<int> {};

TEST_P(BitIdenticalToSlowTwin, EveryStageEveryFilterLength)
{
    const int n = GetParam();
    for (int m : filter_lengths(n)) {
        const std::vector<double> x = random_signal(n, 100 + n);
        const std::vector<double> filter = random_signal(m, 200 + m);
        for (const Stage& stage : kStages) {
            SCOPED_TRACE(std::string(stage.name) + " n=" + std::to_string(n) +
                         " m=" + std::to_string(m));
            EXPECT_TRUE(BitIdentical(run_guarded(stage, x, filter), stage.slow(x, filter)));
        }
    }
}
INSTANTIATE_TEST_SUITE_P(Lengths, BitIdenticalToSlowTwin,
                         testing::Values(1, 2, 4, 8, 64, 256, 2048, 3000));

TEST_P(BitIdenticalToSlowTwin, FusedStagesMatchTheirParts)
{
    const int n = GetParam();
    for (int m : filter_lengths(n)) {
        SCOPED_TRACE("n=" + std::to_string(n) + " m=" + std::to_string(m));
        const std::vector<double> x = random_signal(n, 300 + n), d = random_signal(n, 400 + n);
        const std::vector<double> h = random_signal(m, 500 + m), g = slow::mirrorfilt(h);
        std::vector<double> lo(n / 2), hi(n / 2), out(2 * n);
        kernels::analysis_stage(x.data(), n, h.data(), g.data(), m, lo.data(), hi.data());
        EXPECT_TRUE(BitIdentical(lo, slow::downlo(x, h)));
        EXPECT_TRUE(BitIdentical(hi, slow::downhi(x, g)));
        kernels::synthesis_stage(x.data(), d.data(), n, h.data(), g.data(), m, out.data());
        std::vector<double> sum = slow::uplo(x, h);
        const std::vector<double> high = slow::uphi(d, g);
        for (int t = 0; t < 2 * n; ++t) sum[t] = sum[t] + high[t];
        EXPECT_TRUE(BitIdentical(out, sum));
    }
}

TEST(BitIdentical, SignedZerosAndSpikes)
{
    // A spike at x[0] shows a wrap in the wrong direction; -0.0 terms show a wrong start value.
    std::vector<double> x(16, -0.0);
    x[0] = 1.0;
    // In uplo an output uses taps of one parity. Where the spike meets the last tap, the odd taps
    // give 0.5 * -0.0, 0.0 * -0.0 and -0.0 * 1.0, all -0.0. A sum started at 0.0 ends as +0.0
    // there, one started from its first term as -0.0, and only a bitwise comparison tells them
    // apart.
    const std::vector<double> filter = {-0.0, 0.5, -0.25, 0.0, 2.0, -0.0};
    for (const Stage& stage : kStages) {
        SCOPED_TRACE(stage.name);
        EXPECT_TRUE(BitIdentical(run_guarded(stage, x, filter), stage.slow(x, filter)));
    }
}

// Which blocks the packet and translation-invariant drivers split or merge as eight segments:
// b >= 16 m (and b >= 16), and b >= 16 (m + 1), also for tap counts where 16 m wraps an int.
TEST(Known, SegmentRuleForEveryTapCount)
{
    const struct {
        int b, m;
        bool splits, merges;
    } cases[] = {{8, 0, false, false},
                 {16, 0, true, true},
                 {16, 1, true, false},
                 {32, 1, true, true},
                 {256, 15, true, true},
                 {256, 16, true, false},
                 {256, 17, false, false},
                 {1 << 30, 1 << 26, true, false},
                 {1 << 30, (1 << 27) + 1, false, false},
                 {1 << 30, INT_MAX, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.b) + " values, " + std::to_string(c.m) + " taps");
        EXPECT_EQ(kernels::splits_in_segments(c.b, c.m), c.splits);
        EXPECT_EQ(kernels::merges_directly(c.b, c.m), c.merges);
    }
}

TEST(Known, HaarStage)
{
    const double r = 1 / std::sqrt(2.0);
    const std::vector<double> h = {r, r};
    const std::vector<double> g = slow::mirrorfilt(h);
    const std::vector<double> ramp = {0, 1, 2, 3, 4, 5, 6, 7};
    std::vector<double> lo(4), hi(4);
    kernels::downlo(ramp.data(), 8, h.data(), 2, lo.data());
    kernels::downhi(ramp.data(), 8, g.data(), 2, hi.data());
    for (int i = 0; i < 4; ++i) {
        // Output i combines samples 2i and 2i + 1: for i = 1, (2 + 3) r = 5r. The comparison
        // allows a few ulps, since adding two rounded products needn't equal one product.
        EXPECT_DOUBLE_EQ(lo[i], (4 * i + 1) * r);
        // With g = {r, -r}, g[0] must meet the later sample: for i = 1, 3r - 2r = r. The opposite
        // order would give -r.
        EXPECT_DOUBLE_EQ(hi[i], r);  // a rising ramp gives positive details
    }
}

TEST(Known, SingleSampleSynthesisSumsEachParity)
{
    const std::vector<double> h = {1, 2, 3, 4, 5};
    const double x = 2.0;
    std::vector<double> out(2);
    kernels::uplo(&x, 1, h.data(), 5, out.data());
    // The output period is 2, so tap j lands on output j mod 2: 1 + 3 + 5 = 9 and 2 + 4 = 6. Small
    // integers make exact equality valid.
    EXPECT_EQ(out, (std::vector<double>{2 * 9.0, 2 * 6.0}));
}

TEST(Known, MirrorfiltAlternatesSigns)
{
    const std::vector<double> h = {1, 2, -3, 4, 0.5};
    // The filler differs from every expected value, so an element left unwritten shows.
    std::vector<double> g(5, 99.0);
    kernels::mirrorfilt(h.data(), g.data(), 5);
    // The sign change follows the index, not the value: -3 at index 2 stays negative.
    EXPECT_EQ(g, (std::vector<double>{1, -2, -3, -4, 0.5}));
    kernels::mirrorfilt(h.data(), g.data(), 0);  // writes nothing
    EXPECT_EQ(g[0], 1);
}

TEST(Known, ArrayRoutines)
{
    const std::vector<double> a = {1, 2, 3};
    const std::vector<double> b = {10, 20, 30};
    std::vector<double> out(3);
    kernels::adddouble(a.data(), b.data(), 3, out.data());
    EXPECT_EQ(out, (std::vector<double>{11, 22, 33}));
    // Accumulates into what adddouble left in out, so the order of these calls matters: 11 + 1 =
    // 12.
    kernels::copyadd(a.data(), out.data(), 3);
    EXPECT_EQ(out, (std::vector<double>{12, 24, 36}));
    // A count of 2 must leave the third element at 36 from the step before.
    kernels::copydouble(b.data(), out.data(), 2);
    EXPECT_EQ(out, (std::vector<double>{10, 20, 36}));
}

TEST(RoundTrip, OneStageIsOrthogonalForOrthonormalFilters)
{
    for (const std::string& name : testing_support::orthonormal_filter_names()) {
        if (name == "meyer62") continue;  // the discrete Meyer table: orthonormal to 2.2e-3 only
        const std::vector<double>& h = testing_support::orthonormal_filter(name);
        const std::vector<double> g = slow::mirrorfilt(h);
        const int m = static_cast<int>(h.size());
        for (int n : {2, 4, 8, 32}) {  // n = 2 and 4 wrap long filters several times
            SCOPED_TRACE(name + " n=" + std::to_string(n));
            const std::vector<double> x = random_signal(n, n);
            std::vector<double> lo(n / 2), hi(n / 2), a(n), b(n), back(n);
            kernels::downlo(x.data(), n, h.data(), m, lo.data());
            kernels::downhi(x.data(), n, g.data(), m, hi.data());
            kernels::uplo(lo.data(), n / 2, h.data(), m, a.data());
            kernels::uphi(hi.data(), n / 2, g.data(), m, b.data());
            kernels::adddouble(a.data(), b.data(), n, back.data());
            // One stage each way: a few ulps per tap, up to 20 taps wrapped several times.
            constexpr double kOneStageRoundTrip = 1e-13;
            EXPECT_TRUE(testing_support::Near(back, x, kOneStageRoundTrip));
        }
    }
}

TEST(Filters, EvenShiftsAreOrthonormal)
{
    // The stored taps are rounded to 17 digits; their products keep that accuracy.
    const double kRounding = 1e-14;
    const std::vector<std::string> names = testing_support::orthonormal_filter_names();
    ASSERT_GE(names.size(), 4u);
    for (const std::string& name : names) {
        if (name == "meyer62") continue;  // the discrete Meyer table: orthonormal to 2.2e-3 only
        SCOPED_TRACE(name);
        const std::vector<double>& h = testing_support::orthonormal_filter(name);
        double sum = 0.0;
        for (double v : h) sum += v;
        EXPECT_NEAR(sum, std::sqrt(2.0), kRounding);
        for (std::size_t k = 0; 2 * k < h.size(); ++k) {
            double s = 0.0;
            for (std::size_t j = 0; j + 2 * k < h.size(); ++j) s += h[j] * h[j + 2 * k];
            EXPECT_NEAR(s, k == 0 ? 1.0 : 0.0, kRounding) << "shift " << 2 * k;
        }
    }
}

}  // namespace
