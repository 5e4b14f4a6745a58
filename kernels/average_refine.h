// Average-interpolating triadic refinement: n coarse values, each the mean of a block, become 3n
// fine values, three per block: the means over the block's thirds of the quadratic whose block
// means match three consecutive coarse values. Each fine value is a weighted sum of the triple
// over 27. Block k owns f[3k], f[3k+1], f[3k+2]. Nothing is allocated or checked.
#pragma once

namespace kernels {

// The block of b in the triple (a, b, c): (5a + 26b - 4c)/27, (-a + 29b - c)/27,
// (-4a + 26b + 5c)/27, written out1 first.
void QuadAveRefine(double* out1, double* out2, double* out3, double a, double b, double c);

// The block of a, the first of the triple: (41a - 19b + 5c)/27, (26a + 2b - c)/27,
// (14a + 17b - 4c)/27, written out1 first.
void QuadAveRefineLeft(double* out1, double* out2, double* out3, double a, double b, double c);

// f[0 .. 3n-1] from s[0 .. n-1]; s and f separate. degree 2: the left-end rule for block 0, the
// interior rule for blocks 1 .. n-2, the left-end rule mirrored for block n-1 (needs n >= 3).
// degree 0: every value three times. Any other degree writes nothing. Sums that would leave
// the double range are formed on scaled values, so a result is finite wherever it is in range.
void AveRefineSeq(const double* s, double* f, int n, int degree);

}  // namespace kernels
