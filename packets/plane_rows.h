// Declared here: split_rows, merge_rows (plane_rows.cpp).
//
// The passes along the rows of a level of wpd2 and wpsynthesis2 whose subbands are too small for
// bands (packets/plane_lanes.h): every row of an n x n column-major plane at once, a few columns
// of the result per call. Each sum starts at 0.0 and takes its terms in increasing tap order, as
// downlo, downhi, uplo and uphi (kernels/filters.h) do along a row, so the values are theirs bit
// for bit. Compiled per instruction-set level (kernels/levels.h). hpf = mirrorfilt(lpf), m taps.
#pragma once

namespace packets {

// Pairs p = first .. last-1 of the row split of level d: pair p = j half + k (half = s / 2,
// s = n >> d) makes column k of both children of block column j, every row at once, from the n x n
// plane a whose columns have been split:
//   lo = sum_t lpf[t] a[:, j s + (2k + t) mod s],  hi = sum_t hpf[t] a[:, j s + (2k + 1 - t) mod
//   s],
// each summed from 0.0 in increasing t, as downlo and downhi of every row. The two columns go to
// columns low_child(j) half + k and high_child(j) half + k of plane (packets/plane_lanes.h),
// which shares no values with a.
void split_rows(const double* a, int n, int d, const double* hpf, const double* lpf, int m,
                int first, int last, double* plane);

// Columns c = first .. last-1 of the row merge of level d (s = n >> d, half = s / 2), every row
// at once, into columns 0 .. last - first - 1 of merged; first and last even. Column
// c = j s + 2i + e is U + V, U = uplo of the low child and V = uphi of the high child of block
// column j of the n x n plane sums:
//   U = sum_k lpf[2k + e] sums[:, low_child(j) half + (i - k) mod half],
//   V = sum_k hpf[2k + 1 - e] sums[:, high_child(j) half + (i + k) mod half],
// each summed from 0.0 in increasing k. merged shares no values with sums.
void merge_rows(const double* sums, int n, int d, const double* hpf, const double* lpf, int m,
                int first, int last, double* merged);

}  // namespace packets
