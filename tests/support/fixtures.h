// Inputs the transform tests share.
#pragma once

#include <cstdint>
#include <vector>

#include "host/inprocess_host.h"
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

// A rows x cols matrix of random_signal(rows * cols, seed), column-major.
inline host::Array random_image(int rows, int cols, std::uint64_t seed)
{
    return host::Array::matrix(rows, cols, random_signal(rows * cols, seed));
}
inline host::Array random_image(int n, std::uint64_t seed) { return random_image(n, n, seed); }

}  // namespace testing_support
