// Which kernels the DCT-II/III and DST-II/III plug-ins run for a column of length 2^J, the same
// on every build, host, thread count and CPU level, since the two routes differ in their last
// bits. From 2^8 values the Hartley-based kernels (kernels/hartley.h), 2.2x to 3.4x faster than
// the split into DCT-IVs of half the length and within 1.33x FFTW's error there; below, the
// split (kernels/dct4.h), whose error stays near FFTW's where the Hartley route's reaches 2.2x
// it (the DCT-II of 2^5). The Hartley stages sum before their one scaling, up to sqrt 2 n
// max |x[i]|, so a column with a finite value of n |x[i]| >= 2^1021 takes the split route too,
// which stays finite for all |x[i]| < 2^1021 at every length. Infinities and NaNs make no
// finite output on either route and leave the choice to the other values.
#pragma once

#include <cmath>
#include <cstddef>
#include <limits>

namespace trigonometric {

inline constexpr int kShortestHartleyLevels = 8;

inline bool takes_hartley_route(int J) { return J >= kShortestHartleyLevels; }

// Whether the column x of 2^J values takes the Hartley route.
inline bool takes_hartley_route(const double* x, int J)
{
    if (!takes_hartley_route(J)) return false;
    const double bound = std::ldexp(1.0, 1021 - J), largest = std::numeric_limits<double>::max();
    // Bitwise, so that the loop runs in vector lanes: a NaN fails both comparisons.
    bool too_large = false;
    for (std::size_t i = 0, n = std::size_t{1} << J; i < n; ++i) {
        const double a = std::fabs(x[i]);
        too_large |= (a >= bound) & (a <= largest);
    }
    return !too_large;
}

}  // namespace trigonometric
