// Declared here: fwtave (fwtave.cpp), iwtave (iwtave.cpp).
//
// The average-interpolating triadic pyramid of a signal of n = 3^J samples: level j holds the
// means of the signal over blocks of 3^(J-j) samples, each formed as the mean of three values of
// level j+1, and the prediction between levels is the average-interpolating refinement. The
// coefficients are in the same layout as the median pyramid's: coarse part 3^((J-L)/2) v_L at
// 0 .. 3^L - 1, details 3^((J-j)/2) (v_j - prediction) at 3^j .. 2*3^j - 1, zeros elsewhere.
#pragma once

namespace average_pyramid {

// The forward pyramid, 1 <= L <= J. x: n values, read only; wc: 2n values, zero-filled by the
// caller; degree 0 or 2 selects the refinement; work: 5n/3 values, written before they are read.
void fwtave(const double* x, int L, int degree, double* wc, int n, int J, double* work);

// The inverse, 1 <= L <= J: x[0 .. n-1] from wc (only its coarse and detail positions are read);
// wc and x separate; work: n values.
void iwtave(const double* wc, int L, int degree, double* x, int n, int J, double* work);

}  // namespace average_pyramid
