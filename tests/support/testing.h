// Shared test helpers: bit-exact comparison, fixed-seed signals and the orthonormal filters.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace testing_support {

// Passes when a and b hold the same bit patterns (so -0.0 differs from 0.0 and NaNs compare by
// payload); otherwise names the first differing index with both values in %a.
testing::AssertionResult BitIdentical(const std::vector<double>& a, const std::vector<double>& b);

// Passes when |a[i] - b[i]| <= tolerance for every i; otherwise names the worst index.
testing::AssertionResult Near(const std::vector<double>& a, const std::vector<double>& b,
                              double tolerance);

// n values uniform in [-1, 1), the same for the same seed on every machine.
std::vector<double> random_signal(int n, std::uint64_t seed);

// A named orthonormal filter of filters/filter_bank.h ("haar", "daub4", "db2", "symmlet8", ...);
// throws std::invalid_argument for a name it lacks.
const std::vector<double>& orthonormal_filter(const std::string& name);
// Every filter's name (no aliases), in the order of the bank.
std::vector<std::string> orthonormal_filter_names();

}  // namespace testing_support
