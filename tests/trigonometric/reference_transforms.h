// The orthonormal DCT-II/III, DST-II/III, DCT-IV and Hartley transform in long double through
// FFTW's long-double transforms: references some thousand times more accurate than any double
// transform, for lengths where direct sums are too slow.
#pragma once

#include <vector>

namespace reference {

enum class Transform { dct2, dct3, dst2, dst3, dct4, hartley };

// The transform of x (any length), as the kernels define it, rounded to double only at the end
// when asked for doubles.
std::vector<long double> transform_long(Transform t, const std::vector<double>& x);
std::vector<double> transform(Transform t, const std::vector<double>& x);

// The same transform in double through FFTW's double-precision plans: a peer to measure against.
std::vector<double> fftw_double(Transform t, const std::vector<double>& x);

// Our transform of x (length 2^m): the kernels of cosine_type4 and of the Hartley core, and the
// DCT-II/III and DST-II/III by the plug-ins' route (trigonometric/route.h), fresh tables each.
std::vector<double> ours(Transform t, std::vector<double> x);

// The n x (D + 1) cosine packet table of x (column-major), each block folded in long double
// with the bell of kernels::makebell and transformed through FFTW's long-double DCT-IV.
std::vector<long double> cospacket_table(const std::vector<double>& x, int D);

// max |y - r| / max |r| and ||y - r|| / ||r||.
struct Errors {
    double max_relative;
    double rms_relative;
};
Errors errors(const std::vector<double>& y, const std::vector<long double>& r);

}  // namespace reference
