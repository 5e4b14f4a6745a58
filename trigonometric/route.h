// Which kernels the DCT-II/III and DST-II/III plug-ins run for a length 2^J, the same on every
// build, host, thread count and CPU level, since the two routes differ in their last bits.
// From 2^8 values the Hartley-based kernels (kernels/hartley.h), 2.2x to 3.4x faster than the
// split into DCT-IVs of half the length and within 1.32x FFTW's error there; below, the split
// (kernels/dct4.h), whose error stays near FFTW's where the Hartley route's reaches 2.2x it
// (the DCT-II of 2^5).
#pragma once

namespace trigonometric {

inline constexpr int kShortestHartleyLevels = 8;

inline bool takes_hartley_route(int J) { return J >= kShortestHartleyLevels; }

}  // namespace trigonometric
