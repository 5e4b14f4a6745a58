// Median-interpolating triadic refinement: n coarse values, each the median of a block, become
// 3n fine values, three per block, from the quadratic whose block medians match three
// consecutive coarse values. Block k owns f[3k], f[3k+1], f[3k+2]. Nothing is allocated or checked.
#pragma once

namespace kernels {

// Differences and ratios below this (absolute, not scaled by the data) count as zero.
inline constexpr double kMedianTolerance = 1e-14;

// Normalised predictions for a triple (a, b, c) with d = b - a and r = (c - b) / d: a fine value
// is q(r) * d + a. q1, q2 give the first and second value of the block of b; q1left, q2left,
// q3left the three values of the block of a. A NaN r takes each function's last line.
double q1(double r);
double q2(double r);
double q1left(double r);
double q2left(double r);
double q3left(double r);

// The three fine values of the block of b, written out1, out2, out3. A flat triple gives a three
// times; a = b (within the tolerance) with c != b is predicted from the reversed, negated triple.
void QuadMedRefine(double* out1, double* out2, double* out3, double a, double b, double c);

// The three fine values of the block of a, the first block of the triple (a, b, c).
void QuadMedRefineLeft(double* out1, double* out2, double* out3, double a, double b, double c);

// f[0 .. 3n-1] from s[0 .. n-1]; s and f separate. degree 2: the left-end rule for block 0, the
// interior rule for blocks 1 .. n-2, the left-end rule mirrored for block n-1 (needs n >= 3).
// degree 0: every value three times. Any other degree writes nothing.
void nonlinear_triadic_predict(const double* s, double* f, int n, int degree);

}  // namespace kernels
