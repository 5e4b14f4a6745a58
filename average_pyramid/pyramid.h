// Declared here: fwtave (fwtave.cpp), iwtave (iwtave.cpp).
//
// The average-interpolating triadic pyramid of a signal of n = 3^J samples: level j holds the
// means of the signal over blocks of 3^(J-j) samples, each formed as the mean of three values of
// level j+1, and the prediction between levels is the average-interpolating refinement. The
// coefficients are in the same layout as the median pyramid's: coarse part 3^((J-L)/2) v_L at
// 0 .. 3^L - 1, details 3^((J-j)/2) (v_j - prediction) at 3^j .. 2*3^j - 1, zeros elsewhere.
#pragma once

#include <cstddef>

namespace average_pyramid {

// The work of fwtave and iwtave for n samples: 5n/3 and n values.
constexpr std::size_t fwtave_work(int n) { return 5 * static_cast<std::size_t>(n / 3); }
constexpr std::size_t iwtave_work(int n) { return static_cast<std::size_t>(n); }

// The forward pyramid, 1 <= L <= J. x: n values, read only; wc: 2n values, zero-filled by the
// caller; degree 0 or 2 selects the refinement; work: fwtave_work(n) values, written before
// they are read.
void fwtave(const double* x, int L, int degree, double* wc, int n, int J, double* work);

// The inverse, 1 <= L <= J: x[0 .. n-1] from wc (only its coarse and detail positions are read);
// wc and x separate; work: iwtave_work(n) values.
void iwtave(const double* wc, int L, int degree, double* x, int n, int J, double* work);

}  // namespace average_pyramid
