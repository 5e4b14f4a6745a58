/*
 * Compares vectors of doubles, makes repeatable test signals and hands out named filters. The
 * comparisons check sizes first and return a gtest result whose failure text locates a difference.
 * Signals depend only on their length and seed, while filters are copied from the bank once and
 * kept for the rest of the run.
 */
#include "tests/support/testing.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>

#include "filters/filter_bank.h"

namespace testing_support {

namespace {

std::uint64_t bits(double v)
{
    std::uint64_t b;
    // Copying the bytes keeps the sign of zero and a NaN's payload, which == on doubles would not
    // tell apart.
    std::memcpy(&b, &v, sizeof b);
    return b;
}

std::string hex(double v)
{
    char text[64];
    // %a prints the exact binary value, so two doubles one ulp apart give different text.
    std::snprintf(text, sizeof text, "%a", v);
    return text;
}

}  // namespace

testing::AssertionResult BitIdentical(const std::vector<double>& a, const std::vector<double>& b)
{
    if (a.size() != b.size())
        return testing::AssertionFailure() << "sizes differ: " << a.size() << " and " << b.size();
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (bits(a[i]) != bits(b[i]))
            return testing::AssertionFailure()
                   << "first difference at index " << i << ": " << hex(a[i]) << " vs " << hex(b[i]);
    }
    return testing::AssertionSuccess();
}

testing::AssertionResult Near(const std::vector<double>& a, const std::vector<double>& b,
                              double tolerance)
{
    if (a.size() != b.size())
        return testing::AssertionFailure() << "sizes differ: " << a.size() << " and " << b.size();
    std::size_t worst = 0;
    double worst_error = 0.0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const double error = std::abs(a[i] - b[i]);
        if (!(error <= worst_error)) {
            worst = i;
            worst_error = error;
        }
    }
    if (worst_error <= tolerance) return testing::AssertionSuccess();
    return testing::AssertionFailure()
           << "index " << worst << ": " << a[worst] << " vs " << b[worst] << " differ by "
           << worst_error << " > " << tolerance;
}

std::vector<double> random_signal(int n, std::uint64_t seed)
{
    // splitmix64: the same sequence everywhere, unlike the standard distributions.
    std::vector<double> x(n);
    std::uint64_t state = seed;
    for (double& v : x) {
        std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        z ^= z >> 31;
        // The top 53 bits give k in 0 .. 2^53 - 1, and k * 2^-52 - 1 is exact: k = 0 gives -1, k =
        // 2^52 gives 0, and the largest k gives 1 - 2^-52.
        v = static_cast<double>(z >> 11) * 0x1.0p-52 - 1.0;
    }
    return x;
}

const std::vector<double>& orthonormal_filter(const std::string& name)
{
    // Map nodes stay put when others are inserted, so references returned earlier remain valid.
    static std::map<std::string, std::vector<double>> copies;
    auto it = copies.find(name);
    if (it == copies.end()) {
        // An unknown name throws here, before anything is inserted.
        const std::span<const double> taps = filters::orthonormal_filter(name);
        it = copies.emplace(name, std::vector<double>(taps.begin(), taps.end())).first;
    }
    return it->second;
}

std::vector<std::string> orthonormal_filter_names()
{
    std::vector<std::string> names;
    for (std::string_view name : filters::orthonormal_filter_names()) names.emplace_back(name);
    return names;
}

}  // namespace testing_support
