// The median pyramid: the progressive merge sort against a plain sort, pyramid_decompose,
// pyramid_reconstruct and nonlinear_triadic_predict through our host.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "host/inprocess_host.h"
#include "median_pyramid/pyramid.h"
#include "tests/support/testing.h"
#include "tests/support/triadic_cases.h"

namespace {

using host::Array;
using testing_support::BitIdentical;
using testing_support::Near;
using testing_support::random_signal;
using triadic_cases::power3;

const double kRoot3 = std::sqrt(3.0);

// Worked examples: values below 30 through a few products with sqrt(3), a few ulps each.
constexpr double kWorked = 1e-14;
// The same for values of order 1.
constexpr double kWorkedUnit = 1e-15;
// A ramp up to 180 through the median rule's radicals, its details scaled up to 9: the ramp is
// reproduced up to their rounding, far below any detail a fault would leave.
constexpr double kRampDetails = 1e-9;

Array call(const char* plugin, const Array& data, double L, double degree)
{
    Array out = host::call(plugin, {data, Array::scalar(L), Array::scalar(degree)});
    EXPECT_EQ(host::arrays_left_behind(), 0);
    return out;
}

std::vector<double> decompose(const std::vector<double>& x, double L, double degree)
{
    return call("pyramid_decompose", Array::row(x), L, degree).values();
}

std::vector<double> reconstruct(const std::vector<double>& wc, double L, double degree)
{
    return call("pyramid_reconstruct", Array::row(wc), L, degree).values();
}

// ---- the merge sort ------------------------------------------------------------------------

// The progressive sort leaves each block ordered by value, equal values (-0 and +0 among them)
// taken from later positions first: a stable sort of the block read backwards.
std::vector<double> sort_blocks(const std::vector<double>& x, int block)
{
    std::vector<double> out;
    for (std::size_t b = 0; b < x.size(); b += block) {
        std::vector<double> part(x.rbegin() + (x.size() - b - block), x.rbegin() + (x.size() - b));
        std::stable_sort(part.begin(), part.end());
        out.insert(out.end(), part.begin(), part.end());
    }
    return out;
}

TEST(MergeSort, EveryPassMatchesAPlainSortOfEachBlock)
{
    for (int J : {1, 2, 4, 6}) {
        const int n = power3(J);
        const std::vector<double> r = random_signal(n, 70 + J);
        std::vector<std::vector<double>> inputs = {r, {}, {}};
        for (int i = 0; i < n; ++i) {
            inputs[1].push_back(std::round(2 * r[i]));  // five values, many ties
            inputs[2].push_back(i % 3 == 0 ? 0.0 : (i % 3 == 1 ? -0.0 : r[i] < 0 ? -0.0 : 0.0));
        }
        for (std::size_t c = 0; c < inputs.size(); ++c) {
            std::vector<double> x = inputs[c];
            for (int j = J; j >= 1; --j) {
                SCOPED_TRACE("J=" + std::to_string(J) + " j=" + std::to_string(j) + " input " +
                             std::to_string(c));
                median_pyramid::TriMergeSort(x.data(), j, J);
                EXPECT_TRUE(BitIdentical(x, sort_blocks(inputs[c], power3(J - j + 1))));
            }
            median_pyramid::TriMergeSort(x.data(), 0, J);  // one run: nothing to merge
            EXPECT_TRUE(BitIdentical(x, sort_blocks(inputs[c], n)));
        }
    }
}

// merge_pass gives TriMergeSort's bytes from a second buffer, on values without NaN: many ties
// and mixed zeros, sorted and reversed signals (runs exhausted early), and passes large enough to
// be cut into slices.
TEST(MergeSort, MergePassIsTriMergeSortWithoutNaN)
{
    for (int J : {1, 3, 5, 10}) {
        const int n = power3(J);
        const std::vector<double> r = random_signal(n, 90 + J);
        std::vector<std::vector<double>> inputs(5);
        for (int i = 0; i < n; ++i) {
            inputs[0].push_back(r[i]);
            inputs[1].push_back(std::round(2 * r[i]));
            inputs[2].push_back(r[i] < -0.5 ? -0.0 : r[i] < 0 ? 0.0 : std::round(r[i]));
            inputs[3].push_back(i);
            inputs[4].push_back(r[i] < 0.7 ? -i : INFINITY);
        }
        for (std::size_t c = 0; c < inputs.size(); ++c) {
            std::vector<double> slow = inputs[c], fast = inputs[c], into(n);
            for (int j = J; j >= 1; --j) {
                SCOPED_TRACE("J=" + std::to_string(J) + " j=" + std::to_string(j) + " input " +
                             std::to_string(c));
                median_pyramid::TriMergeSort(slow.data(), j, J);
                median_pyramid::merge_pass(fast.data(), into.data(), j, J);
                ASSERT_TRUE(BitIdentical(into, slow));
                fast.swap(into);
            }
        }
    }
    EXPECT_TRUE(median_pyramid::without_nan(std::vector<double>{1, INFINITY, -0.0}.data(), 3));
    EXPECT_FALSE(median_pyramid::without_nan(std::vector<double>{1, 2, NAN}.data(), 3));
}

// Merge3 is min3 step after step, whatever the runs hold.
TEST(MergeSort, MergeIsMin3StepByStep)
{
    for (int len : {1, 2, 5, 81}) {
        std::vector<std::vector<double>> runs;
        for (int k = 0; k < 3; ++k) {
            std::vector<double> run = random_signal(len, 10 * len + k);
            for (double& v : run) v = std::round(3 * v);
            std::sort(run.begin(), run.end());
            if (k == 1) run[len / 2] = NAN;  // NaN does not sort; the steps must still agree
            if (k == 2) run.back() = INFINITY;
            runs.push_back(run);
        }
        std::vector<double> fast(3 * len + 2, -7.0), slow(3 * len);
        median_pyramid::Merge3(runs[0].data(), runs[1].data(), runs[2].data(), fast.data(), 1, len);
        int iu = 0, iv = 0, iw = 0;
        for (double& v : slow)
            v = median_pyramid::min3(runs[0].data(), runs[1].data(), runs[2].data(), &iu, &iv, &iw,
                                     len);
        SCOPED_TRACE(len);
        EXPECT_EQ(fast.front(), -7.0);
        EXPECT_EQ(fast.back(), -7.0);
        EXPECT_TRUE(BitIdentical(std::vector<double>(fast.begin() + 1, fast.end() - 1), slow));
    }
}

TEST(MergeSort, TiesGoToTheLaterRun)
{
    const std::vector<double> u = {-0.0, 1}, v = {0.0, 1}, w = {-0.0, 2};
    std::vector<double> out(6);
    median_pyramid::Merge3(u.data(), v.data(), w.data(), out.data(), 0, 2);
    EXPECT_TRUE(BitIdentical(out, {-0.0, 0.0, -0.0, 1, 1, 2}));  // w, v, u; then v before u
    // NaN never sorts; every value is still taken exactly once.
    const std::vector<double> p = {NAN, 1}, q = {0.5, NAN}, s = {2, 3};
    median_pyramid::Merge3(p.data(), q.data(), s.data(), out.data(), 0, 2);
    std::vector<double> sorted = out;
    std::sort(sorted.begin(), sorted.end(), [](double a, double b) {
        return std::isnan(a) ? false : std::isnan(b) ? true : a < b;
    });
    EXPECT_EQ(std::count_if(out.begin(), out.end(), [](double a) { return std::isnan(a); }), 2);
    EXPECT_TRUE(BitIdentical({sorted[0], sorted[1], sorted[2], sorted[3]}, {0.5, 1, 2, 3}));
}

// ---- pyramid_decompose and pyramid_reconstruct ---------------------------------------------

TEST(Known, WorkedExamples)
{
    std::vector<double> ramp_wc(18, 0.0);
    ramp_wc[0] = kRoot3, ramp_wc[1] = 4 * kRoot3, ramp_wc[2] = 7 * kRoot3;
    EXPECT_TRUE(Near(decompose({0, 1, 2, 3, 4, 5, 6, 7, 8}, 1, 2), ramp_wc, kWorked));

    const std::vector<double> x = {3, 1, 2, 9, 7, 8, 5, 4, 6};
    const std::vector<double> wc = {2 * kRoot3, 8 * kRoot3, 5 * kRoot3, 0, 0,  0, 0, 0,  0,
                                    1,          -1,         0,          1, -1, 0, 0, -1, 1};
    EXPECT_TRUE(BitIdentical(decompose(x, 1, 0), wc));
    EXPECT_TRUE(Near(reconstruct(wc, 1, 0), x, kWorked));

    // Eighteen ones: coarse values 1/sqrt(3), every detail 1, the zero stretch not read.
    for (double degree : {0.0, 2.0})
        EXPECT_TRUE(Near(reconstruct(std::vector<double>(18, 1.0), 1, degree),
                         std::vector<double>(9, 1 + 1 / kRoot3), kWorkedUnit));
}

// Medians are taken over the signal's own samples, not as medians of medians.
TEST(Known, MedianOfOwnSamples)
{
    std::vector<double> x(27, 0.0);
    for (int i : {2, 5, 6, 7, 8}) x[i] = 9;
    const std::vector<double> wc = decompose(x, 1, 0);
    EXPECT_EQ(wc[0], 27.0);  // 3 * median(0, 0, 9, 0, 0, 9, 9, 9, 9)
    // The level-2 medians 0, 0, 9 of that block, less their prediction 9.
    EXPECT_TRUE(Near({wc[9], wc[10], wc[11]}, {-9 * kRoot3, -9 * kRoot3, 0}, kWorked));
}

// The layout: coarse part, then each level's block followed by an untouched stretch of zeros.
TEST(Known, ZeroStretchesAndInputUnchanged)
{
    for (int J : {2, 4}) {
        const int n = power3(J);
        const std::vector<double> x = random_signal(n, J);
        for (int L = 1; L <= J; ++L) {
            for (double degree : {0.0, 2.0}) {
                SCOPED_TRACE("J=" + std::to_string(J) + " L=" + std::to_string(L));
                const Array input = Array::row(x);
                const std::vector<double> wc = call("pyramid_decompose", input, L, degree).values();
                EXPECT_TRUE(BitIdentical(input.values(), x));
                ASSERT_EQ(wc.size(), 2u * n);
                // Level L has no details: its stretch after the coarse part is zero too.
                for (int i = power3(L); i < 2 * power3(L); ++i) EXPECT_EQ(wc[i], 0.0) << i;
                for (int j = L; j < J; ++j)
                    for (int i = 2 * power3(j); i < power3(j + 1); ++i) EXPECT_EQ(wc[i], 0.0) << i;
            }
        }
    }
}

TEST(RoundTrip, DegreesLevelsAndSignals)
{
    triadic_cases::expect_round_trips("pyramid_decompose", "pyramid_reconstruct", {2, 3, 5, 7});
}

// Degree 2 reproduces ramps, so their details vanish; a constant has none with either degree.
TEST(Known, RampsAndConstantsHaveNoDetails)
{
    const int J = 5, n = power3(J);
    std::vector<double> ramp;
    for (int i = 0; i < n; ++i) ramp.push_back(2.5 - 0.75 * i);
    const std::vector<double> wc = decompose(ramp, 1, 2);
    EXPECT_TRUE(Near(std::vector<double>(wc.begin() + 9, wc.end()),
                     std::vector<double>(2 * n - 9, 0.0), kRampDetails));
    for (double degree : {0.0, 2.0}) {
        const std::vector<double> flat = decompose(std::vector<double>(n, 4.0), 1, degree);
        EXPECT_TRUE(BitIdentical(std::vector<double>(flat.begin() + 3, flat.end()),
                                 std::vector<double>(2 * n - 3, 0.0)));
    }
}

TEST(Shapes, RowsColumnsLevelsAndOddLengths)
{
    const std::vector<double> x = random_signal(9, 4);
    const Array row = call("pyramid_decompose", Array::row(x), 1, 2);
    const Array column = call("pyramid_decompose", Array::column(x), 1, 2);
    EXPECT_EQ(row.rows(), 1u);
    EXPECT_EQ(column.rows(), 1u);
    EXPECT_TRUE(BitIdentical(row.values(), column.values()));
    EXPECT_TRUE(BitIdentical(decompose(x, 1.7, 2), row.values()));  // L truncated
    EXPECT_TRUE(BitIdentical(decompose(x, 1, 2.9), row.values()));  // degree truncated

    // L = J: the signal is the coarse part, and the inverse returns its first n values.
    std::vector<double> whole = x;
    whole.resize(18, 0.0);
    EXPECT_TRUE(BitIdentical(decompose(x, 2, 2), whole));
    EXPECT_TRUE(BitIdentical(reconstruct(whole, 2, 0), x));
    EXPECT_TRUE(BitIdentical(decompose({1.5, -2, 7}, 1, 2), {1.5, -2, 7, 0, 0, 0}));  // n = 3

    // The inverse: a column gives a row; a last odd value and the zero stretches are ignored.
    const std::vector<double> back = reconstruct(row.values(), 1, 2);
    EXPECT_TRUE(BitIdentical(
        call("pyramid_reconstruct", Array::column(row.values()), 1, 2).values(), back));
    std::vector<double> noisy = row.values();
    for (int i = 3; i < 9; ++i) noisy[i] = 100 + i;
    noisy.push_back(-55);
    EXPECT_TRUE(BitIdentical(reconstruct(noisy, 1, 2), back));
}

TEST(Rejects, PyramidMessagesInCheckOrder)
{
    for (const char* plugin : {"pyramid_decompose", "pyramid_reconstruct"})
        triadic_cases::expect_rejections(plugin, triadic_cases::pyramid_rejections(plugin));
}

// ---- nonlinear_triadic_predict -------------------------------------------------------------

std::vector<double> predict(const Array& s, double degree)
{
    const Array f = host::call("nonlinear_triadic_predict", {s, Array::scalar(degree)});
    EXPECT_EQ(host::arrays_left_behind(), 0);
    EXPECT_EQ(f.rows(), 1u);
    return f.values();
}

TEST(Predict, ExamplesDegreesAndShapes)
{
    const Array s = Array::row({0, 1, 2});
    const std::vector<double> line = {-1.0 / 3, 0,       1.0 / 3, 2.0 / 3, 1,
                                      4.0 / 3,  5.0 / 3, 2,       7.0 / 3};
    EXPECT_TRUE(Near(predict(s, 2), line, kWorkedUnit));
    EXPECT_TRUE(BitIdentical(predict(s, 0), {0, 0, 0, 1, 1, 1, 2, 2, 2}));
    for (double degree : {1.0, 3.0, -1.0, std::nan(""), HUGE_VAL, 1e10})
        EXPECT_TRUE(BitIdentical(predict(s, degree), std::vector<double>(9, 0.0))) << degree;
    EXPECT_TRUE(BitIdentical(predict(s, 2.7), predict(s, 2)));
    EXPECT_TRUE(BitIdentical(predict(s, -0.3), predict(s, 0)));

    const std::vector<double> r = random_signal(7, 8);
    EXPECT_TRUE(BitIdentical(predict(Array::column(r), 2), predict(Array::row(r), 2)));
    // A matrix of N > 1 columns: the first N values in storage order.
    const std::vector<double> m = random_signal(12, 9);  // 3 x 4
    EXPECT_TRUE(BitIdentical(predict(Array::matrix(3, 4, m), 2),
                             predict(Array::row({m[0], m[1], m[2], m[3]}), 2)));
    // Empty inputs with a degree other than 2.
    for (auto [rows, cols] : {std::pair{0, 0}, {1, 0}, {0, 1}})
        EXPECT_EQ(predict(Array::zeros(rows, cols), 0).size(), 0u);
}

TEST(Rejects, PredictMessagesInCheckOrder)
{
    triadic_cases::expect_rejections(
        "nonlinear_triadic_predict",
        triadic_cases::refinement_rejections("nonlinear_triadic_predict"));
}

}  // namespace
