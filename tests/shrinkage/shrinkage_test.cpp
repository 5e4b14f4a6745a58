// The shrinkage routines and plug-ins: the thresholding rules on a table of values (NaN and
// infinities included), the median of the noise level, SURE against a slow twin that sums the
// risk at every candidate, the denoisers equal to the composition of the plug-ins they stand
// for, integer and single inputs read as doubles, and the refusals.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "host/inprocess_host.h"
#include "kernels/parallel.h"
#include "orthogonal/plans.h"
#include "shrinkage/checked.h"
#include "shrinkage/denoisers.h"
#include "shrinkage/shrink.h"
#include "stationary/plans.h"
#include "tests/support/testing.h"

namespace {

using host::Array;
using host::checked::Matrix;
using testing_support::BitIdentical;
using testing_support::random_signal;

const double kInf = std::numeric_limits<double>::infinity();
const double kNaN = std::numeric_limits<double>::quiet_NaN();

std::vector<double> call(const std::string& plugin, const std::vector<Array>& inputs, int nlhs = 1,
                         int result = 0)
{
    const std::vector<const mxArray*> in(inputs.begin(), inputs.end());
    return host::call_outputs(plugin, in, nlhs).at(result).values();
}

// One value through one rule: the plug-in's result, which the routine must match.
struct RuleCase {
    const char* rule;
    double x, t, y;
};
const RuleCase kRules[] = {
    {"hard_threshold", 2.0, 1.0, 2.0},       {"hard_threshold", -0.5, 1.0, 0.0},
    {"hard_threshold", 1.0, 1.0, 0.0},  // |x| = t is zeroed
    {"hard_threshold", kNaN, 1.0, kNaN},     {"hard_threshold", kInf, 1.0, kInf},
    {"hard_threshold", -kInf, kInf, 0.0},    {"hard_threshold", kNaN, kInf, kNaN},
    {"soft_threshold", 3.0, 1.0, 2.0},       {"soft_threshold", -3.0, 1.0, -2.0},
    {"soft_threshold", -0.5, 1.0, -0.0},  // sign(x) * 0 keeps the sign
    {"soft_threshold", 0.5, 1.0, 0.0},       {"soft_threshold", -0.0, 0.0, 0.0},
    {"soft_threshold", kNaN, 1.0, kNaN},     {"soft_threshold", -kInf, 1.0, -kInf},
    {"soft_threshold", kInf, kInf, 0.0},  // Inf - Inf is NaN, and max(NaN, 0) is 0
    {"garrote_threshold", 2.0, 1.0, 1.5},    {"garrote_threshold", -4.0, 2.0, -3.0},
    {"garrote_threshold", 1.0, 1.0, 0.0},    {"garrote_threshold", kNaN, 1.0, kNaN},
    {"garrote_threshold", kInf, 1.0, kInf},  {"garrote_threshold", -kInf, kInf, 0.0},
    {"garrote_threshold", kNaN, kInf, kNaN},
};

TEST(Thresholds, RulesOnFiniteAndNonFiniteValues)
{
    for (const RuleCase& c : kRules) {
        SCOPED_TRACE(std::string(c.rule) + " of " + std::to_string(c.x) + " at " +
                     std::to_string(c.t));
        const std::vector<double> y = call(c.rule, {Array::scalar(c.x), Array::scalar(c.t)});
        EXPECT_TRUE(BitIdentical(y, {c.y}));
        // The same threshold as an array of x's shape.
        const std::vector<double> x3 = {c.x, c.x, c.x};
        EXPECT_TRUE(BitIdentical(call(c.rule, {Array::column(x3), Array::column({c.t, c.t, c.t})}),
                                 {c.y, c.y, c.y}));
    }
}

TEST(Thresholds, KeepTheShapeOfX)
{
    const Array x = Array::matrix(2, 3, {1, -2, 3, -4, 5, -6});
    const Array y = host::call("soft_threshold", {x, Array::scalar(2.5)});
    EXPECT_EQ(y.rows(), 2u);
    EXPECT_EQ(y.cols(), 3u);
    EXPECT_TRUE(BitIdentical(y.values(), {0, -0.0, 0.5, -1.5, 2.5, -3.5}));  // sign(x) * 0
    EXPECT_EQ(host::call("hard_threshold", {Array::zeros(0, 3), Array::scalar(1)}).cols(), 3u);
}

// The median of |d|: odd and even counts, repeated values, NaN and Inf.
struct MedianCase {
    std::vector<double> d;
    double median;
    const char* what;
};
const MedianCase kMedians[] = {
    {{3}, 3, "one value"},
    {{-1, 2}, 1.5, "even: the middle pair halved"},
    {{5, -1, 3}, 3, "odd: the middle value"},
    {{4, 4, -4, 1}, 4, "repeated middle"},
    {{1, kInf, 2, kInf}, (2 + kInf) / 2, "infinite upper middle"},
    {{1, kNaN, 2}, kNaN, "NaN anywhere gives NaN"},
    {{0.1, 0.3, 0.2, 0.4, -0.5, 0.6}, (0.3 + 0.4) / 2, "the sum halved, not a mean of halves"},
};

TEST(NoiseSigma, MedianOfMagnitudes)
{
    for (const MedianCase& c : kMedians) {
        SCOPED_TRACE(c.what);
        std::vector<double> work(c.d.size());
        const double m = shrinkage::median_magnitude(c.d.data(), c.d.size(), work.data());
        EXPECT_TRUE(BitIdentical({m}, {c.median}));
        const std::vector<double> sigma =
            call("noise_sigma", {Array::row(c.d), Array::text("values")});
        EXPECT_TRUE(BitIdentical(sigma, {c.median / 0.6745}));
    }
}

// Large blocks select the median by the leading bits of the magnitudes: the same value as a sort
// of the block gathered column by column, for middle values inside one bucket and across two,
// ties, zeros of both signs, infinities and NaN, in columns of a taller array.
TEST(NoiseSigma, MedianOfLargeBlocksEqualsTheSorted)
{
    struct Case {
        std::size_t rows, cols, ld;
        const char* what;
    };
    const Case shapes[] = {{1 << 15, 1, 1 << 15, "one run, even"},
                           {127, 129, 300, "odd, columns of a taller array"},
                           {128, 256, 256, "even, a quarter of an image"}};
    const auto sorted_median = [](std::vector<double> v) {
        for (double x : v)
            if (std::isnan(x)) return x;
        for (double& x : v) x = std::abs(x);
        std::sort(v.begin(), v.end());
        const std::size_t n = v.size();
        return n % 2 == 1 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
    };
    for (const Case& shape : shapes) {
        const std::size_t n = shape.rows * shape.cols, size = shape.ld * shape.cols;
        const std::vector<double> noise = random_signal(size, 7);
        std::vector<std::pair<const char*, std::vector<double>>> fills;
        fills.push_back({"noise", noise});
        std::vector<double> v(size);
        // Half 1 and half 2 (even counts): the middle pair in two buckets.
        for (std::size_t i = 0; i < size; ++i) v[i] = (i % 2 == 0 ? 1.0 : -2.0);
        fills.push_back({"two values", v});
        for (std::size_t i = 0; i < size; ++i) v[i] = std::round(noise[i] * 3) / 4;
        fills.push_back({"ties and signed zeros", v});
        for (std::size_t i = 0; i < size; ++i) v[i] = i % 3 == 0 ? kInf : noise[i];
        fills.push_back({"infinities", v});
        for (std::size_t i = 0; i < size; ++i) v[i] = i % 2 == 0 ? -kInf : 0.0;
        fills.push_back({"infinity and zero", v});
        v = noise;
        v[size - 1] = kNaN;  // outside the block when ld > rows
        v[shape.ld * (shape.cols - 1) + shape.rows - 1] = -kNaN;
        fills.push_back({"NaN last", v});
        for (const auto& [what, values] : fills) {
            SCOPED_TRACE(std::string(shape.what) + ", " + what);
            std::vector<double> block;
            for (std::size_t k = 0; k < shape.cols; ++k)
                for (std::size_t i = 0; i < shape.rows; ++i)
                    block.push_back(values[i + k * shape.ld]);
            std::vector<double> work(n);
            const double m = shrinkage::block_median_magnitude(values.data(), shape.rows,
                                                               shape.cols, shape.ld, work.data());
            EXPECT_TRUE(BitIdentical({m}, {sorted_median(block)}));
            EXPECT_TRUE(
                BitIdentical({shrinkage::median_magnitude(block.data(), n, work.data())}, {m}));
        }
    }
}

TEST(NoiseSigma, FinestDetailsOfEachColumn)
{
    // Two columns of 8: the finest details are rows 4 .. 7.
    const Array wc = Array::matrix(8, 2, {9, 9, 9, 9, 1, -2, 3, -4, 0, 0, 0, 0, 5, 6, -7, 8});
    EXPECT_TRUE(BitIdentical(call("noise_sigma", {wc}), {2.5 / 0.6745, 6.5 / 0.6745}));
    // A row is one signal.
    EXPECT_TRUE(BitIdentical(call("noise_sigma", {Array::row({9, 9, 1, -2})}), {1.5 / 0.6745}));
}

// SURE(s) summed straight from its formula over x = d / sigma.
double direct_risk(const std::vector<double>& x, double s)
{
    double r = static_cast<double>(x.size());
    for (double v : x) r += (std::abs(v) <= s ? -2.0 : 0.0) + std::min(v * v, s * s);
    return r;
}

// The candidate of least risk among 0, every |x_i| below the bound and the bound: O(m^2).
double slow_sure_risk(const std::vector<double>& x)
{
    const double bound = std::sqrt(2 * std::log(static_cast<double>(x.size())));
    double best = direct_risk(x, 0.0);
    for (double v : x)
        if (std::abs(v) <= bound) best = std::min(best, direct_risk(x, std::abs(v)));
    return std::min(best, direct_risk(x, bound));
}

// The risks of the fast sort-and-sum and of the direct sums differ by rounding only: m terms of
// size up to bound^2 each, summed in different orders.
double risk_tolerance(std::size_t m) { return 1e-13 * static_cast<double>(m) * std::log(m + 2.0); }

struct SureCase {
    int m;
    double spikes;  // fraction of values carrying signal
    double sigma;
    std::uint64_t seed;
};
const SureCase kSure[] = {{1, 0, 1, 1},       {2, 0.5, 1, 2},       {7, 0.3, 0.5, 3},
                          {64, 0.1, 1, 4},    {100, 0.5, 2, 5},     {257, 0.05, 0.3, 6},
                          {512, 0.9, 1, 7},   {1000, 0.2, 1, 8},    {2048, 0.02, 1.7, 9},
                          {4099, 0.1, 1, 10}, {9000, 0.01, 0.2, 11}};  // the radix sort's sizes

TEST(Sure, MinimumMatchesTheSlowTwin)
{
    for (const SureCase& c : kSure) {
        SCOPED_TRACE("m = " + std::to_string(c.m) + ", seed " + std::to_string(c.seed));
        std::vector<double> d = random_signal(c.m, c.seed);
        const std::vector<double> u = random_signal(c.m, c.seed + 100);
        for (int i = 0; i < c.m; ++i) {
            d[i] *= c.sigma * 2;  // uniform noise of about the level sigma
            if ((u[i] + 1) / 2 < c.spikes) d[i] += 6 * c.sigma;
        }
        if (c.m > 4) d[3] = d[4];  // a repeated value: one candidate for the run
        std::vector<double> x(d.size());
        for (std::size_t i = 0; i < d.size(); ++i) x[i] = d[i] / c.sigma;
        std::vector<double> work(c.m);
        const shrinkage::Sure sure =
            shrinkage::sure_threshold(d.data(), c.m, c.sigma, false, work.data());
        const double tolerance = risk_tolerance(c.m);
        EXPECT_NEAR(sure.risk / (c.sigma * c.sigma), slow_sure_risk(x), tolerance);
        EXPECT_NEAR(direct_risk(x, sure.threshold / c.sigma), sure.risk / (c.sigma * c.sigma),
                    tolerance);
        EXPECT_LE(sure.threshold, c.sigma * std::sqrt(2 * std::log(c.m)) * (1 + 1e-15));

        // The hybrid rule: the universal bound on sparse values, SURE's threshold otherwise.
        double excess = 0;
        for (double v : x) excess += v * v - 1;
        const double m = c.m;
        const bool sparse = excess / m <= std::pow(std::log2(m), 1.5) / std::sqrt(m);
        const shrinkage::Sure hybrid =
            shrinkage::sure_threshold(d.data(), c.m, c.sigma, true, work.data());
        if (std::abs(excess / m - std::pow(std::log2(m), 1.5) / std::sqrt(m)) > 1e-9) {
            EXPECT_EQ(hybrid.threshold,
                      sparse ? c.sigma * std::sqrt(2 * std::log(m)) : sure.threshold);
        }
        // The plug-in gives the routine's bits.
        const Array in = Array::row(d);
        const std::vector<Array> args = {in, Array::scalar(c.sigma), Array::text("hybrid")};
        EXPECT_TRUE(BitIdentical(call("sure_threshold", args, 2, 0), {hybrid.threshold}));
        EXPECT_TRUE(BitIdentical(call("sure_threshold", args, 2, 1), {hybrid.risk}));
    }
}

TEST(Sure, NonFiniteValuesStayOutOfTheCandidates)
{
    // Inf and NaN sort last and lie beyond the bound: the threshold comes from the others; on
    // short and on long (radix-sorted) values, with zeros, subnormals and ties among them.
    for (std::size_t n : {64, 5000}) {
        SCOPED_TRACE(n);
        std::vector<double> d = random_signal(n, 11);
        for (std::size_t i = 0; i < n; i += 7) d[i] = i % 2 ? 0.0 : -0.0;
        d[1] = 4.9e-324;
        d[2] = -d[5];
        std::vector<double> work(d.size() + 2), spare(d.size() + 2);
        const shrinkage::Sure finite =
            shrinkage::sure_threshold(d.data(), d.size(), 1, false, work.data());
        std::vector<double> x = d;
        d.push_back(kInf);
        d.push_back(kNaN);
        const shrinkage::Sure mixed =
            shrinkage::sure_threshold(d.data(), d.size(), 1, false, work.data());
        EXPECT_TRUE(std::isfinite(mixed.threshold));
        EXPECT_TRUE(std::isfinite(mixed.risk));
        EXPECT_LE(mixed.threshold, std::sqrt(2 * std::log(double(n + 2))));
        EXPECT_GT(finite.threshold, 0);
        EXPECT_NEAR(finite.risk, slow_sure_risk(x), risk_tolerance(int(n)));
        // A buffer given gives the bits of one of its own.
        const shrinkage::Sure given =
            shrinkage::sure_threshold(d.data(), d.size(), 1, false, work.data(), spare.data());
        EXPECT_TRUE(BitIdentical({given.threshold, given.risk}, {mixed.threshold, mixed.risk}));
    }
}

std::vector<double> column(const std::vector<double>& table, std::size_t n, std::size_t c)
{
    return {table.begin() + c * n, table.begin() + (c + 1) * n};
}

// A denoiser equals the composition of the plug-ins: analysis, noise level, the rule's threshold
// per level, the shrinkage of each level's details and the synthesis, bit for bit.
struct DenoiseCase {
    int n, L;
    const char* filter;
    const char* rule;
    const char* kind;
    double sigma;  // NaN: estimated
};
const DenoiseCase kDenoise[] = {
    {64, 2, "daub4", "universal", "hard", kNaN}, {128, 0, "haar", "sure", "soft", kNaN},
    {256, 3, "daub8", "sure", "garrote", 0.4},   {32, 4, "daub20", "universal", "soft", kNaN},
    {16, 1, "daub4", "sure", "hard", 0.0},       {2, 0, "haar", "universal", "garrote", kNaN},
};

std::vector<double> shrink_level(const char* kind, const std::vector<double>& d, double t)
{
    return call(std::string(kind) + "_threshold", {Array::column(d), Array::scalar(t)});
}

double level_threshold(const char* rule, const std::vector<double>& d, double sigma, int n)
{
    if (sigma == 0) return 0;
    if (std::string(rule) == "universal")
        return call("universal_threshold", {Array::scalar(sigma), Array::scalar(n)})[0];
    return call("sure_threshold",
                {Array::column(d), Array::scalar(sigma), Array::text("hybrid")})[0];
}

TEST(Denoise, OrthogonalEqualsThePluginsComposed)
{
    for (const DenoiseCase& c : kDenoise) {
        SCOPED_TRACE(std::to_string(c.n) + " " + c.rule + " " + c.kind);
        const std::vector<double> x = random_signal(c.n, c.n + c.L);
        const Array h = Array::row(testing_support::orthonormal_filter(c.filter));
        const Array sigma_in = std::isnan(c.sigma) ? Array::zeros(0, 0) : Array::scalar(c.sigma);
        const std::vector<Array> in = {Array::row(x),       Array::scalar(c.L),  h,
                                       Array::text(c.rule), Array::text(c.kind), sigma_in};
        const std::vector<const mxArray*> pointers(in.begin(), in.end());
        const std::vector<Array> out = host::call_outputs("ortho_denoise", pointers, 3);

        std::vector<double> wc = call("ortho_decompose", {Array::row(x), Array::scalar(c.L), h});
        const int J = static_cast<int>(std::log2(c.n));
        double sigma = c.sigma;
        if (std::isnan(sigma)) sigma = call("noise_sigma", {Array::row(wc)})[0];
        std::vector<double> t(J, 0.0);
        for (int j = c.L; j < J; ++j) {
            const std::vector<double> d(wc.begin() + (1 << j), wc.begin() + (2 << j));
            t[j] = level_threshold(c.rule, d, sigma, c.n);
            const std::vector<double> s = shrink_level(c.kind, d, t[j]);
            std::copy(s.begin(), s.end(), wc.begin() + (1 << j));
        }
        const std::vector<double> y =
            call("ortho_reconstruct", {Array::row(wc), Array::scalar(c.L), h});
        EXPECT_TRUE(BitIdentical(out[0].values(), y));
        EXPECT_TRUE(BitIdentical(out[1].values(), wc));
        EXPECT_TRUE(BitIdentical(out[2].values(), t));
    }
}

TEST(Denoise, StationaryEqualsThePluginsComposed)
{
    for (const DenoiseCase& c : kDenoise) {
        SCOPED_TRACE(std::to_string(c.n) + " " + c.rule + " " + c.kind);
        const std::vector<double> x = random_signal(c.n, 7 * c.n + c.L);
        const Array h = Array::row(testing_support::orthonormal_filter(c.filter));
        const Array sigma_in = std::isnan(c.sigma) ? Array::zeros(0, 0) : Array::scalar(c.sigma);
        const std::vector<Array> in = {Array::column(x),    Array::scalar(c.L),  h,
                                       Array::text(c.rule), Array::text(c.kind), sigma_in};
        const std::vector<const mxArray*> pointers(in.begin(), in.end());
        const std::vector<Array> out = host::call_outputs("stationary_denoise", pointers, 3);
        EXPECT_EQ(out[0].rows(), static_cast<std::size_t>(c.n));  // x's shape: a column

        const Array table_in =
            host::call("stationary_decompose", {Array::row(x), Array::scalar(c.L), h});
        std::vector<double> table = table_in.values();
        const std::size_t n = c.n;
        const int J = static_cast<int>(std::log2(c.n));
        double sigma = c.sigma;
        if (std::isnan(sigma) && c.L < J)
            sigma =
                call("noise_sigma", {Array::column(column(table, n, 1)), Array::text("values")})[0];
        std::vector<double> t(J, 0.0);
        for (int l = 1; l <= J - c.L; ++l) {
            const std::vector<double> d = column(table, n, l);
            t[J - l] = level_threshold(c.rule, d, sigma, c.n);
            const std::vector<double> s = shrink_level(c.kind, d, t[J - l]);
            std::copy(s.begin(), s.end(), table.begin() + l * n);
        }
        const std::vector<double> y =
            call("stationary_reconstruct", {Array::matrix(n, table_in.cols(), table), h});
        EXPECT_TRUE(BitIdentical(out[0].values(), y));
        EXPECT_TRUE(BitIdentical(out[1].values(), table));
        EXPECT_TRUE(BitIdentical(out[2].values(), t));
    }
}

TEST(Denoise, DefaultsPairTheKindWithTheRule)
{
    const std::vector<double> x = random_signal(64, 3);
    const std::vector<double> h = testing_support::orthonormal_filter("daub4");
    namespace c = shrinkage::checked;
    const auto row = host::checked::row(x);
    // The rule each measured best with, and the kind of each rule.
    EXPECT_TRUE(BitIdentical(c::ortho_denoise(row, 2, h, {}, {}, {}).y.values,
                             c::ortho_denoise(row, 2, h, "sure", "garrote", {}).y.values));
    EXPECT_TRUE(BitIdentical(c::stationary_denoise(row, 2, h, {}, {}, {}).y.values,
                             c::stationary_denoise(row, 2, h, "universal", "hard", {}).y.values));
    for (auto denoise : {c::ortho_denoise, c::stationary_denoise}) {
        EXPECT_TRUE(BitIdentical(denoise(row, 2, h, "universal", {}, {}).y.values,
                                 denoise(row, 2, h, "universal", "hard", {}).y.values));
        EXPECT_TRUE(BitIdentical(denoise(row, 2, h, "sure", {}, {}).y.values,
                                 denoise(row, 2, h, "sure", "garrote", {}).y.values));
        EXPECT_TRUE(BitIdentical(denoise(row, 2, h, "bayes", {}, {}).y.values,
                                 denoise(row, 2, h, "bayes", "soft", {}).y.values));
    }
}

TEST(Denoise, LevelAtOrAboveJWarnsAndKeepsTheSignal)
{
    const std::vector<double> x = random_signal(8, 5);
    const Array h = Array::row(testing_support::orthonormal_filter("daub4"));
    for (const char* plugin : {"ortho_denoise", "stationary_denoise"}) {
        for (double L : {3.0, 7.0, kInf}) {
            SCOPED_TRACE(std::string(plugin) + " at L = " + std::to_string(L));
            const std::vector<Array> in = {Array::row(x), Array::scalar(L), h};
            const std::vector<const mxArray*> pointers(in.begin(), in.end());
            const std::vector<Array> out = host::call_outputs(plugin, pointers, 3);
            const auto& warnings = host::warnings_of_last_call();
            ASSERT_EQ(warnings.size(), 1u);
            EXPECT_EQ(warnings[0].identifier, std::string("multiscale:") + plugin + ":level");
            const std::string L_text = std::isinf(L) ? "Inf" : std::to_string(static_cast<int>(L));
            EXPECT_EQ(warnings[0].text, std::string(plugin) + ": L = " + L_text +
                                            " >= log2(n) = 3 leaves the signal unchanged");
            EXPECT_TRUE(testing_support::Near(out[0].values(), x, 1e-14));
            EXPECT_TRUE(BitIdentical(out[2].values(), {0, 0, 0}));
        }
    }
}

// Integer and single arrays of our host, holding the values of doubles.
Array int32_row(const std::vector<double>& v)
{
    Array a = Array::zeros(1, v.size(), host::Kind::int32);
    auto* to = reinterpret_cast<std::int32_t*>(a.data());
    for (std::size_t i = 0; i < v.size(); ++i) to[i] = static_cast<std::int32_t>(v[i]);
    return a;
}
Array single_row(const std::vector<double>& v)
{
    Array a = Array::zeros(1, v.size(), host::Kind::single);
    auto* to = reinterpret_cast<float*>(a.data());
    for (std::size_t i = 0; i < v.size(); ++i) to[i] = static_cast<float>(v[i]);
    return a;
}

TEST(Inputs, IntegersAndSinglesAreReadAsDoubles)
{
    const std::vector<double> x = {-3, 1, 2, 7, -8, 0, 5, 4};  // exact in int32 and single
    const std::vector<double> h = testing_support::orthonormal_filter("haar");
    const Array hd = Array::row(h);
    struct Case {
        const char* plugin;
        std::vector<Array> given, doubles;
    };
    const Case cases[] = {
        {"hard_threshold", {int32_row(x), int32_row({1})}, {Array::row(x), Array::scalar(1)}},
        {"soft_threshold",
         {single_row(x), Array::scalar(0.5)},
         {Array::row(x), Array::scalar(0.5)}},
        {"garrote_threshold", {Array::row(x), int32_row({2})}, {Array::row(x), Array::scalar(2)}},
        {"noise_sigma", {int32_row(x)}, {Array::row(x)}},
        {"universal_threshold",
         {int32_row({1, 2}), int32_row({1024})},
         {Array::row({1, 2}), Array::scalar(1024)}},
        {"sure_threshold", {int32_row(x), int32_row({2})}, {Array::row(x), Array::scalar(2)}},
        {"ortho_denoise",
         {int32_row(x), int32_row({1}), hd, Array::text("sure")},
         {Array::row(x), Array::scalar(1), hd, Array::text("sure")}},
        {"stationary_denoise",
         {single_row(x), Array::scalar(1), hd, Array::text("universal"), Array::text("soft"),
          int32_row({1})},
         {Array::row(x), Array::scalar(1), hd, Array::text("universal"), Array::text("soft"),
          Array::scalar(1)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.plugin);
        EXPECT_TRUE(BitIdentical(call(c.plugin, c.given), call(c.plugin, c.doubles)));
    }
}

// Refusals: the plug-in, its inputs and the reason of its identifier.
struct Refusal {
    const char* plugin;
    std::vector<Array> inputs;
    const char* reason;
    const char* text;  // the start of the message after "<plugin>: "
};

TEST(Refusals, NameTheFunctionAndTheReason)
{
    const Array h = Array::row({0.5, 0.5});
    const Array x = Array::row({1, 2, 3, 4, 5, 6, 7, 8});
    const Array logical = Array::zeros(1, 8, host::Kind::logical);
    const Array complex = Array::zeros(1, 8, host::Kind::complex_double);
    const Refusal cases[] = {
        {"hard_threshold",
         {x},
         "nargin",
         "wrong number of inputs (1); the call is y = hard_threshold (x, t)"},
        {"soft_threshold", {logical, Array::scalar(1)}, "type", "requires a numeric array"},
        {"soft_threshold", {complex, Array::scalar(1)}, "threshold", "requires a real array"},
        {"garrote_threshold", {x, Array::scalar(kNaN)}, "threshold", "requires a real array"},
        {"garrote_threshold", {x, Array::zeros(0, 0)}, "threshold", "requires a real array"},
        {"hard_threshold", {x, Array::row({1, 2})}, "threshold", "requires a real array"},
        {"noise_sigma", {complex}, "type", "requires real, nonempty"},
        {"noise_sigma", {x, Array::scalar(1)}, "option", "the second argument"},
        {"noise_sigma",
         {Array::row({1, 2, 3})},
         "length",
         "requires a coefficient length n = 2^J >= 2 (got 1 x 3)"},
        {"universal_threshold", {Array::text("1"), Array::scalar(8)}, "type", "requires a numeric"},
        {"universal_threshold", {Array::scalar(kNaN), Array::scalar(8)}, "value", "requires sigma"},
        {"universal_threshold", {complex, Array::scalar(8)}, "value", "requires sigma"},
        {"sure_threshold", {x, Array::scalar(kNaN)}, "value", "requires nonempty"},
        {"sure_threshold", {complex, Array::scalar(1)}, "value", "requires nonempty"},
        {"sure_threshold", {x, Array::scalar(1), Array::text("sure")}, "option", "the third"},
        {"ortho_denoise", {logical, Array::scalar(1), h}, "type", "requires a numeric signal"},
        {"ortho_denoise", {complex, Array::scalar(1), h}, "length", "requires a signal of n"},
        {"ortho_denoise",
         {Array::matrix(2, 4, std::vector<double>(8, 1)), Array::scalar(1), h},
         "length",
         "requires a signal of n = 2^J samples, J >= 1 (got 2 x 4)"},
        {"ortho_denoise",
         {Array::row({1, kInf, 3, 4}), Array::scalar(1), h},
         "value",
         "requires finite"},
        {"ortho_denoise", {x, Array::text("1"), h}, "type", "requires a numeric level"},
        {"ortho_denoise", {x, Array::scalar(kNaN), h}, "level", "requires an integer level"},
        {"ortho_denoise", {x, Array::scalar(-1), h}, "level", "requires an integer level"},
        {"stationary_denoise",
         {x, Array::scalar(1), Array::text("haar")},
         "filter",
         "requires a nonempty real filter"},
        {"stationary_denoise",
         {x, Array::scalar(1), Array::matrix(2, 2, {1, 1, 1, 1})},
         "filter",
         "requires a nonempty real filter"},
        {"stationary_denoise",
         {x, Array::scalar(1), h, Array::scalar(1)},
         "option",
         "rule must be"},
        {"stationary_denoise",
         {x, Array::scalar(1), h, Array::text("sure"), Array::text("firm")},
         "option",
         "kind must be"},
        {"stationary_denoise",
         {x, Array::scalar(1), h, Array::zeros(0, 0), Array::zeros(0, 0), Array::text("1")},
         "option",
         "sigma must be a value >= 0 or \"finest\", \"level\" or \"subband\""},
        {"stationary_denoise",
         {x, Array::scalar(1), h, Array::zeros(0, 0), Array::zeros(0, 0), Array::scalar(kInf)},
         "value",
         "requires a noise level sigma"},
        {"bayes_threshold", {x, Array::scalar(-1)}, "value", "requires nonempty real values"},
        {"bayes_threshold", {Array::zeros(0, 0), Array::scalar(1)}, "value", "requires nonempty"},
        {"planar_denoise",
         {Array::zeros(4, 6), Array::scalar(1), h},
         "length",
         "requires an image of 2^a x 2^b pixels, a, b >= 1 (got 4 x 6)"},
        {"planar_denoise", {x, Array::scalar(1), h}, "length", "requires an image of 2^a x 2^b"},
        {"planar_denoise",
         {Array::zeros(4, 4), Array::scalar(1), h, Array::text("bayes"), Array::text("firm")},
         "option",
         "kind must be"},
        {"planar_stationary_denoise",
         {Array::zeros(4, 8), Array::scalar(1), h},
         "shape",
         "requires a square image of 2^J x 2^J pixels, J >= 1 (got 4 x 8)"},
        {"planar_stationary_denoise",
         {Array::matrix(2, 2, {1, kNaN, 1, 1}), Array::scalar(0), h},
         "value",
         "requires finite"},
        // "wiener" is the translation-invariant image denoiser's only, and its refusal names it.
        {"planar_stationary_denoise",
         {Array::zeros(4, 4), Array::scalar(1), h, Array::text("median")},
         "option",
         "rule must be \"universal\", \"sure\", \"bayes\" or \"wiener\""},
        {"planar_denoise",
         {Array::zeros(4, 4), Array::scalar(1), h, Array::text("wiener")},
         "option",
         "rule must be \"universal\", \"sure\" or \"bayes\""},
        {"ortho_denoise",
         {x, Array::scalar(1), h, Array::text("wiener")},
         "option",
         "rule must be"},
        {"denoise",
         {x, Array::text("rule"), Array::text("wiener")},
         "option",
         "rule must be \"universal\", \"sure\" or \"bayes\""},
        {"denoise",
         {Array::zeros(4, 4), Array::text("method"), Array::text("ortho"), Array::text("rule"),
          Array::text("wiener")},
         "option",
         "rule must be"},
        {"denoise", {x, Array::text("method")}, "option", "options come as name-value pairs"},
        {"denoise",
         {x, Array::text("rule"), Array::text("sure"), Array::text("rule"), Array::text("sure")},
         "option",
         "options come as name-value pairs"},
        {"denoise", {x, Array::text("method"), Array::text("planar")}, "option", "method must be"},
        {"denoise", {x, Array::text("wavelet"), Array::text("daub5")}, "filter", "wavelet must be"},
        {"denoise", {Array::zeros(4, 8)}, "shape", "requires a square image"},
        {"denoise", {x, Array::text("level"), Array::scalar(-1)}, "level", "requires an integer"},
    };
    for (const Refusal& c : cases) {
        SCOPED_TRACE(std::string(c.plugin) + " refusing under " + c.reason);
        try {
            call(c.plugin, c.inputs);
            ADD_FAILURE() << "accepted";
        } catch (const host::PluginError& e) {
            EXPECT_EQ(e.identifier(), std::string("multiscale:") + c.plugin + ":" + c.reason);
            const std::string start = std::string(c.plugin) + ": " + c.text;
            EXPECT_EQ(std::string(e.what()).substr(0, start.size()), start) << e.what();
        }
    }
    // Too many outputs.
    try {
        const Array one = Array::scalar(1);
        const std::vector<const mxArray*> in = {x, one};
        host::call_outputs("hard_threshold", in, 2);
        ADD_FAILURE() << "two outputs accepted";
    } catch (const host::PluginError& e) {
        EXPECT_EQ(e.identifier(), "multiscale:hard_threshold:nargout");
    }
}

// BayesShrink against its formula: the signal's deviation under the noise, max |d| when the
// subband holds no more than noise, 0 without noise, NaN from NaN.
TEST(Bayes, ThresholdOfEachCase)
{
    struct Case {
        std::vector<double> d;
        double sigma, t;
        const char* what;
    };
    const Case cases[] = {
        {{3, -1, 2, 0, -4, 1}, 1, 1 / std::sqrt(31.0 / 6 - 1), "signal over the noise"},
        {{1, -1, 1, -1}, 2, 1, "mean square below sigma^2: max |d|"},
        {{1, -1, 1, -1}, 1, 1, "mean square equal to sigma^2: max |d|"},
        {{3, -1, 2}, 0, 0, "no noise"},
        {{0, 0}, 0, 0, "no values, no noise"},
        {{1, kNaN, 2}, 1, kNaN, "NaN"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_TRUE(
            BitIdentical({shrinkage::bayes_threshold(c.d.data(), c.d.size(), c.sigma)}, {c.t}));
        EXPECT_TRUE(BitIdentical(call("bayes_threshold", {Array::row(c.d), Array::scalar(c.sigma)}),
                                 {c.t}));
    }
}

// The thresholds of blocks side by side equal bayes_threshold of each block gathered column by
// column, a NaN in one block leaving the others alone.
TEST(Bayes, BlocksSideBySideEqualEachAlone)
{
    const std::size_t rows = 16, cols = 8, ld = 40;
    std::vector<double> a = random_signal(ld * cols * 3, 5);
    a[3 + 2 * ld + rows] = kNaN;  // in the second block
    const double* blocks[3] = {a.data(), a.data() + rows, a.data() + 2 * rows};
    for (const double sigma : {0.0, 0.3, 0.9, 2.0, kNaN}) {
        SCOPED_TRACE(sigma);
        const double sigmas[3] = {sigma, sigma, sigma};
        double t[3];
        shrinkage::bayes_block_thresholds(blocks, 3, rows, cols, ld, sigmas, t);
        for (int b = 0; b < 3; ++b) {
            std::vector<double> d;
            for (std::size_t k = 0; k < cols; ++k)
                for (std::size_t i = 0; i < rows; ++i) d.push_back(blocks[b][i + k * ld]);
            EXPECT_TRUE(
                BitIdentical({t[b]}, {shrinkage::bayes_threshold(d.data(), d.size(), sigma)}))
                << b;
        }
    }
}

// The image denoisers equal the composition of the plug-ins they stand for: each subband of
// planar_decompose thresholded by its rule, sigma from the finest diagonal details, then
// planar_reconstruct; a rectangle's subbands have its proportions.
TEST(ImageDenoise, PlanarIsItsComposition)
{
    namespace c = shrinkage::checked;
    const std::vector<double> h = testing_support::orthonormal_filter("daub4");
    const std::size_t R = 8, C = 16;
    const std::vector<double> x = random_signal(R * C, 11);
    const int L = 1, J = 3;
    const host::checked::ArrayView image{x, R, C};
    for (const char* rule : {"universal", "sure", "bayes"}) {
        SCOPED_TRACE(rule);
        const c::Denoised d = c::planar_denoise(image, L, h, rule, "soft");
        Matrix w = host::checked::call(orthogonal::plan_planar_decompose, image, double(L), h);
        const auto block = [&](std::size_t r0, std::size_t c0, std::size_t r, std::size_t cc) {
            std::vector<double> b;
            for (std::size_t k = 0; k < cc; ++k)
                for (std::size_t i = 0; i < r; ++i) b.push_back(w.values[r0 + i + (c0 + k) * R]);
            return b;
        };
        const double sigma =
            c::noise_sigma_of_values(host::checked::row(block(R / 2, C / 2, R / 2, C / 2)));
        for (int j = L; j < J; ++j) {
            const std::size_t r = R >> (J - j), cc = C >> (J - j);
            const std::size_t origins[3][2] = {{r, 0}, {0, cc}, {r, cc}};
            for (int b = 0; b < 3; ++b) {
                const std::vector<double> d0 = block(origins[b][0], origins[b][1], r, cc);
                const auto values = host::checked::row(d0);
                const double t =
                    std::string(rule) == "universal" ? c::universal_threshold(sigma, double(R * C))
                    : std::string(rule) == "sure" ? c::sure_threshold(values, sigma, true).threshold
                                                  : c::bayes_threshold(values, sigma);
                EXPECT_TRUE(BitIdentical({d.thresholds.values[3 * j + b]}, {t})) << j << b;
                const Matrix shrunk = c::soft_threshold(values, t);
                for (std::size_t k = 0; k < cc; ++k)
                    for (std::size_t i = 0; i < r; ++i)
                        w.values[origins[b][0] + i + (origins[b][1] + k) * R] =
                            shrunk.values[i + k * r];
            }
        }
        EXPECT_TRUE(BitIdentical(d.coefficients.values, w.values));
        const Matrix y =
            host::checked::call(orthogonal::plan_planar_reconstruct,
                                host::checked::ArrayView{w.values, R, C}, double(L), h);
        EXPECT_TRUE(BitIdentical(d.y.values, y.values));
    }
}

// planar_denoise for y alone lets the synthesis read the details shrunk, in bands for large
// levels and copied for small ones: the same y and thresholds as shrinking the coefficients first,
// for every kind, short and long filters (rows wrapping around a band), squares and a rectangle.
TEST(ImageDenoise, SynthesisOfShrunkDetailsEqualsShrinkingFirst)
{
    struct Case {
        int rows, cols, L;
    };
    const Case cases[] = {{16, 16, 0}, {64, 64, 1}, {256, 256, 0}, {256, 256, 4}, {128, 256, 2}};
    for (const char* name : {"haar", "daub8"}) {
        const std::vector<double> h = testing_support::orthonormal_filter(name);
        for (const Case& c : cases) {
            const std::size_t size = static_cast<std::size_t>(c.rows) * c.cols;
            const std::vector<double> x = random_signal(static_cast<int>(size), 17);
            int J = 0;
            while ((1 << J) < std::min(c.rows, c.cols)) ++J;
            for (const auto kind :
                 {shrinkage::Shrink::hard, shrinkage::Shrink::soft, shrinkage::Shrink::garrote}) {
                SCOPED_TRACE(std::string(name) + " " + std::to_string(c.rows) + "x" +
                             std::to_string(c.cols) + " L " + std::to_string(c.L) + " kind " +
                             std::to_string(static_cast<int>(kind)));
                const shrinkage::Shrinkage s{shrinkage::Rule::bayes, kind, shrinkage::Noise::level,
                                             kNaN};
                std::vector<double> y(size), wc(size), t(3 * J), y2(size), wc2(size), t2(3 * J);
                shrinkage::planar_denoise(x.data(), c.rows, c.cols, c.L, h.data(),
                                          static_cast<int>(h.size()), s, y.data(), wc.data(),
                                          t.data(), true);
                shrinkage::planar_denoise(x.data(), c.rows, c.cols, c.L, h.data(),
                                          static_cast<int>(h.size()), s, y2.data(), wc2.data(),
                                          t2.data(), false);
                EXPECT_TRUE(BitIdentical(y2, y));
                EXPECT_TRUE(BitIdentical(t2, t));
            }
        }
    }
}

// An image stored row by row (a C-order array): the analysis reads its rows in bands where it
// can, a copy is made where not (small, rectangular, no level); the same results as its columns.
TEST(ImageDenoise, RowsReadAcrossEqualColumns)
{
    struct Case {
        int rows, cols, L;
        const char* filter;
    };
    const Case cases[] = {{128, 128, 2, "haar"}, {256, 256, 0, "daub8"},
                          {64, 64, 1, "haar"},   {128, 256, 3, "daub4"},
                          {128, 128, 7, "haar"}, {256, 256, 5, "symmlet8"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.rows) + "x" + std::to_string(c.cols) + " L " +
                     std::to_string(c.L) + " " + c.filter);
        const std::vector<double> h = testing_support::orthonormal_filter(c.filter);
        const std::size_t size = static_cast<std::size_t>(c.rows) * c.cols;
        const std::vector<double> x = random_signal(static_cast<int>(size), 23);
        std::vector<double> rows(size);
        for (int r = 0; r < c.rows; ++r)
            for (int k = 0; k < c.cols; ++k) rows[r * c.cols + k] = x[r + k * c.rows];
        int J = 0;
        while ((1 << J) < std::min(c.rows, c.cols)) ++J;
        const shrinkage::Shrinkage s{shrinkage::Rule::bayes, shrinkage::Shrink::soft,
                                     shrinkage::Noise::finest, kNaN};
        for (const bool keep : {true, false}) {
            std::vector<double> y(size), wc(size), t(3 * J), y2(size), wc2(size), t2(3 * J);
            const int m = static_cast<int>(h.size());
            shrinkage::planar_denoise(x.data(), c.rows, c.cols, c.L, h.data(), m, s, y.data(),
                                      wc.data(), t.data(), keep, false);
            shrinkage::planar_denoise(rows.data(), c.rows, c.cols, c.L, h.data(), m, s, y2.data(),
                                      wc2.data(), t2.data(), keep, true);
            EXPECT_TRUE(BitIdentical(y2, y)) << keep;
            EXPECT_TRUE(BitIdentical(t2, t)) << keep;
            if (keep) EXPECT_TRUE(BitIdentical(wc2, wc));
        }
    }
}

// The translation-invariant image denoiser thresholds its planes on several threads: the same
// bits on one thread and on many, for every source of sigma.
TEST(ImageDenoise, PlanarStationarySameBitsOnAnyThreadCount)
{
    namespace c = shrinkage::checked;
    const std::vector<double> h = testing_support::orthonormal_filter("daub4");
    const std::vector<double> x = random_signal(64 * 64, 12);
    const host::checked::ArrayView image{x, 64, 64};
    const int threads = kernels::thread_count();
    for (const char* sigma : {"finest", "level", "subband"}) {
        for (const char* rule : {"sure", "bayes", "wiener"}) {
            SCOPED_TRACE(std::string(rule) + ", sigma " + sigma);
            kernels::set_thread_count(1);
            const c::Denoised one = c::planar_stationary_denoise(image, 2, h, rule, {}, sigma);
            kernels::set_thread_count(7);
            const c::Denoised many = c::planar_stationary_denoise(image, 2, h, rule, {}, sigma);
            EXPECT_TRUE(BitIdentical(one.y.values, many.y.values));
            EXPECT_TRUE(BitIdentical(one.coefficients.values, many.coefficients.values));
            EXPECT_TRUE(BitIdentical(one.thresholds.values, many.thresholds.values));
        }
    }
    // The finest noise level of a large plane is counted on several threads: the same value as
    // noise_sigma's, on magnitudes with many ties (an image of eighths).
    const int side = 1024;
    std::vector<double> eighths = random_signal(side * side, 16);
    for (double& v : eighths) v = std::round(v * 8) / 8;
    const host::checked::ArrayView big{eighths, side, side};
    const Matrix finest =
        host::checked::call(stationary::plan_planar_stationary_decompose, big, double(9), h);
    const std::vector<double> diagonal(finest.values.begin() + 3 * side * side,
                                       finest.values.begin() + 4 * side * side);
    const double sigma = c::noise_sigma_of_values(host::checked::row(diagonal));
    kernels::set_thread_count(1);
    const c::Denoised given = c::planar_stationary_denoise(big, 9, h, "wiener", {}, sigma);
    kernels::set_thread_count(7);
    const c::Denoised estimated = c::planar_stationary_denoise(big, 9, h, "wiener");
    EXPECT_TRUE(BitIdentical(given.y.values, estimated.y.values));
    kernels::set_thread_count(threads);
}

// The Wiener rule, the translation-invariant image denoiser's default: the pilot (each detail
// plane shrunk by the kind given at the hybrid SURE threshold of its unshifted block, with the
// whole plane's bound), its table, and each noisy detail d weighed by p^2 / (p^2 + sigma^2),
// sigma each plane's noise level as the source says; the thresholds are the pilot's. sigma = 0
// keeps the noisy table.
TEST(ImageDenoise, WienerIsItsComposition)
{
    namespace c = shrinkage::checked;
    const std::vector<double> h = testing_support::orthonormal_filter("daub4");
    const std::size_t n = 16, plane = n * n;
    const std::vector<double> x = random_signal(plane, 15);
    const host::checked::ArrayView image{x, n, n};
    const int L = 1, D = 3;
    const auto table_of = [&](const std::vector<double>& v) {
        return host::checked::call(stationary::plan_planar_stationary_decompose,
                                   host::checked::ArrayView{v, n, n}, double(L), h);
    };
    const Matrix noisy = table_of(x);
    const auto plane_sigma = [&](int p) {
        return c::noise_sigma_of_values(host::checked::row(std::vector<double>(
            noisy.values.begin() + p * plane, noisy.values.begin() + (p + 1) * plane)));
    };
    struct Case {
        c::Sigma sigma;
        std::function<double(int)> of_plane;  // plane 1 .. 3D
    };
    const Case cases[] = {
        {{}, [&](int) { return plane_sigma(3); }},
        {{"level"}, [&](int p) { return plane_sigma(3 * ((p + 2) / 3)); }},
        {{"subband"}, [&](int p) { return plane_sigma(p); }},
        {{0.3}, [](int) { return 0.3; }},
        {{0.0}, [](int) { return 0.0; }},
    };
    for (const char* kind : {"soft", "hard"}) {
        for (const Case& k : cases) {
            SCOPED_TRACE(std::string(kind) + ", sigma " + std::to_string(k.of_plane(1)));
            const c::Denoised w =
                c::planar_stationary_denoise(image, L, h, "wiener", kind, k.sigma);
            Matrix shrunk = noisy;
            std::vector<double> thresholds(3 * 4, 0.0);  // 3 x J, J = 4
            for (int q = 1; q <= 3 * D; ++q) {
                const int l = (q + 2) / 3, r = static_cast<int>(n) >> l;
                std::vector<double> block, work(r * r), spare(r * r);
                for (int col = 0; col < r; ++col)
                    for (int row = 0; row < r; ++row)
                        block.push_back(noisy.values[q * plane + col * n + row]);
                const double s = k.of_plane(q);
                const double t =
                    s == 0 ? 0.0
                           : shrinkage::sure_threshold(block.data(), block.size(), s, true,
                                                       work.data(), spare.data(), double(plane))
                                 .threshold;
                thresholds[3 * (4 - l) + (q - 1) % 3] = t;
                double* d = shrunk.values.data() + q * plane;
                if (std::string(kind) == "soft")
                    shrinkage::soft_threshold(d, plane, &t, 1, d);
                else
                    shrinkage::hard_threshold(d, plane, &t, 1, d);
            }
            EXPECT_TRUE(BitIdentical(w.thresholds.values, thresholds));
            const Matrix p = table_of(
                host::checked::call(stationary::plan_planar_stationary_reconstruct,
                                    host::checked::ArrayView{shrunk.values, n, n * (3 * D + 1)}, h)
                    .values);
            Matrix expected = noisy;
            for (int q = 1; q <= 3 * D; ++q) {
                const double s = k.of_plane(q);
                for (std::size_t i = q * plane; i < (q + 1) * plane; ++i) {
                    const double power = p.values[i] * p.values[i];
                    if (s == 0) continue;
                    expected.values[i] = noisy.values[i] * power / (power + s * s);
                }
            }
            EXPECT_TRUE(BitIdentical(w.coefficients.values, expected.values));
            const Matrix y = host::checked::call(
                stationary::plan_planar_stationary_reconstruct,
                host::checked::ArrayView{expected.values, n, n * (3 * D + 1)}, h);
            EXPECT_TRUE(BitIdentical(w.y.values, y.values));
        }
    }
    // The default rule is "wiener" with a soft pilot.
    EXPECT_TRUE(BitIdentical(c::planar_stationary_denoise(image, L, h).y.values,
                             c::planar_stationary_denoise(image, L, h, "wiener", "soft").y.values));
}

// Pages (a colour image's channels) are denoised one by one; denoise picks the denoiser from the
// shape and its defaults are the ones written out.
TEST(ImageDenoise, PagesAndDenoise)
{
    namespace c = shrinkage::checked;
    const std::vector<double> haar = testing_support::orthonormal_filter("haar");
    const std::vector<double> x = random_signal(3 * 16 * 16, 13);
    const std::size_t page = 16 * 16;
    const host::checked::ArrayView colour{x, 16, 48};
    // L = 0: J - 5 stages at most.
    const c::Denoised all = c::planar_stationary_denoise(colour, 0, haar, {}, {}, {}, 3);
    const Matrix y = c::denoise(colour, {}, 3);
    EXPECT_TRUE(BitIdentical(y.values, all.y.values));
    for (std::size_t k = 0; k < 3; ++k) {
        const std::span<const double> one(x.data() + k * page, page);
        const c::Denoised d =
            c::planar_stationary_denoise({one, 16, 16}, 0, haar, "wiener", "soft");
        EXPECT_TRUE(BitIdentical(std::vector<double>(all.y.values.begin() + k * page,
                                                     all.y.values.begin() + (k + 1) * page),
                                 d.y.values));
        const c::Denoised p = c::planar_denoise({one, 16, 16}, 0, haar);
        c::DenoiseOptions ortho;
        ortho.method = "ortho";
        EXPECT_TRUE(BitIdentical(c::denoise({one, 16, 16}, ortho).values, p.y.values));
    }
    // A signal: stationary_denoise, universal and hard, symmlet8, L = J - 7 (at least 0).
    const std::vector<double> s = random_signal(512, 14);
    const std::vector<double> sym8 = testing_support::orthonormal_filter("symmlet8");
    EXPECT_TRUE(BitIdentical(
        c::denoise(host::checked::row(s)).values,
        c::stationary_denoise(host::checked::row(s), 2, sym8, "universal", "hard").y.values));
    c::DenoiseOptions options;
    options.method = "ortho";
    options.sigma = "level";
    options.taps = haar;
    options.level = 3;
    EXPECT_TRUE(
        BitIdentical(c::denoise(host::checked::row(s), options).values,
                     c::ortho_denoise(host::checked::row(s), 3, haar, {}, {}, "level").y.values));
}

// A translation-invariant table beyond the int lengths is refused before any pixel is read or
// any memory is taken: 16384^2 pixels and 43 planes.
TEST(ImageDenoise, TableBeyondTheIntLengthsIsRefused)
{
    namespace hp = host::plan;
    const double one = 1, level = 0;
    const double h[] = {0.7071067811865476, 0.7071067811865476};
    const hp::Input in[] = {hp::Input::array(&one, 16384, 16384), hp::Input::scalar(level),
                            hp::Input::array(h, 2, 1)};
    for (hp::Maker make : {shrinkage::plan_planar_stationary_denoise, shrinkage::plan_denoise}) {
        const std::vector<hp::Input> inputs =
            make == shrinkage::plan_denoise
                ? std::vector<hp::Input>{in[0], hp::Input::named("level"), in[1]}
                : std::vector<hp::Input>(std::begin(in), std::end(in));
        try {
            make({inputs, 1});
            ADD_FAILURE() << "accepted";
        } catch (const hp::Rejected& e) {
            EXPECT_EQ(e.reason(), host::Reason::size) << e.what();
        }
    }
}

}  // namespace
