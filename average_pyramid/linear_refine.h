// Linear triadic refinement: each of n values is taken as the value at the centre of its block,
// and the three fine values of the block are the values at the centres of its thirds of the
// quadratic through it and its two neighbours. Weights over 9; the middle value is the input
// value itself. Block k owns f[3k], f[3k+1], f[3k+2]. Nothing is allocated or checked.
#pragma once

namespace average_pyramid {

// The block of b in the triple (a, b, c): (2a + 8b - c)/9, b, (-a + 8b + 2c)/9.
void QuadLMIRefine(double* out1, double* out2, double* out3, double a, double b, double c);

// The block of a, the first of the triple: (14a - 7b + 2c)/9, a, (5a + 5b - c)/9.
void QuadLMIRefineLeft(double* out1, double* out2, double* out3, double a, double b, double c);

// f[0 .. 3n-1] from s[0 .. n-1]; s and f separate. degree 2: the left rule for block 0, the
// interior rule for blocks 1 .. n-2, the left rule mirrored for block n-1 (needs n >= 3).
// degree 0: every value three times. Any other degree writes nothing. Sums that would leave
// the double range are formed on scaled values, so a result is finite wherever it is in range.
void LMIRefineSeq(const double* s, double* f, int n, int degree);

}  // namespace average_pyramid
