// Inputs the transform tests share.
#pragma once

#include <vector>

#include "kernels/filters.h"
#include "tests/support/testing.h"

namespace testing_support {

// A low-pass filter h and its high-pass mirror g = mirrorfilt(h), the pair the orthogonal,
// stationary and packet drivers take.
struct FilterPair {
    std::vector<double> h, g;
    explicit FilterPair(const std::vector<double>& taps) : h(taps), g(taps.size())
    {
        kernels::mirrorfilt(h.data(), g.data(), m());
    }
    explicit FilterPair(const char* name) : FilterPair(orthonormal_filter(name)) {}
    int m() const { return static_cast<int>(h.size()); }
};

}  // namespace testing_support
