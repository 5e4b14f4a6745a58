// Declared here: fwtmed (fwtmed.cpp), iwtmed (iwtmed.cpp); TriMergeSort, Merge3, min3
// (tri_merge_sort.cpp); merge_pass, without_nan (merge_pass.cpp).
//
// The median-interpolating triadic pyramid of a signal of n = 3^J samples. Level j holds 3^j
// values: the medians of the signal over blocks of 3^(J-j) samples (level J is the signal).
// Layout of the 2n coefficients: the coarse part 3^((J-L)/2) v_L at 0 .. 3^L - 1, the details
// 3^((J-j)/2) (v_j - prediction of v_j from v_(j-1)) of level j at 3^j .. 2*3^j - 1 for
// j = L+1 .. J; every other position is left as the caller provides it (zeros).
#pragma once

#include <cstddef>

namespace median_pyramid {

// The work of fwtmed and iwtmed for n samples: 4n and n values.
constexpr std::size_t fwtmed_work(int n) { return 4 * static_cast<std::size_t>(n); }
constexpr std::size_t iwtmed_work(int n) { return static_cast<std::size_t>(n); }

// One step of a three-way merge of the sorted runs u, v, w of len values each, whose read
// positions are *iu, *iv, *iw (a run is exhausted at len): returns the smallest unread value and
// advances its position. Ties, and comparisons with NaN, go to the later run: w, then v, then u.
double min3(const double* u, const double* v, const double* w, int* iu, int* iv, int* iw, int len);

// out[offset .. offset + 3 len - 1] = the merge of the sorted runs u, v, w of len values each:
// the values min3 returns, step after step. out does not overlap the runs.
void Merge3(const double* u, const double* v, const double* w, double* out, int offset, int len);

// The merge pass of level j over x[0 .. 3^J - 1]: sorted runs of 3^(J-j) values become sorted runs
// of 3^(J-j+1) values, three at a time. Nothing happens for j = 0. Allocates three run buffers.
void TriMergeSort(double* x, int j, int J);

// True when none of x[0 .. n-1] is NaN.
bool without_nan(const double* x, int n);

// The merge pass of level j >= 1 from src into dst, each 3^J values and separate, for src without
// NaN: dst receives the values TriMergeSort(src, j, J) would leave in src, in the same order.
// Large passes are shared over threads. Allocates the list of its merges.
void merge_pass(const double* src, double* dst, int j, int J);

// The forward pyramid, 1 <= L <= J. x: n values, read only; wc: 2n values, zero-filled by the
// caller; degree 0 or 2 selects the refinement; work: fwtmed_work(n) values, written before they
// are read.
void fwtmed(const double* x, int L, int degree, double* wc, int n, int J, double* work);

// The inverse, 1 <= L <= J: x[0 .. n-1] from wc in the layout above (only its coarse and detail
// positions are read); wc and x separate; degree as in the forward transform; work: iwtmed_work(n)
// values.
void iwtmed(const double* wc, int L, int degree, double* x, int n, int J, double* work);

}  // namespace median_pyramid
