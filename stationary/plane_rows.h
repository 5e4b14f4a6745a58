// Declared here: split_row, merge_row, merge_column (plane_rows.cpp).
//
// The passes of tiwt2 and tiwt2synthesis over an n x n column-major plane whose blocks are w x w
// (w = n >> (stage - 1)): along the rows, every row at once, one column of the result per call
// (stationary/across_rows.h), and down one column. Every sum takes the terms of the one-signal
// stages (kernels/filters.h) in their order, so the values are theirs bit for bit. Compiled per
// instruction-set level (kernels/levels.h). hpf = mirrorfilt(lpf), m taps each; outputs share no
// values with inputs.
#pragma once

namespace stationary {

// Column o of the low-pass and the high-pass split of the rows of `from` (blocks of w columns):
// in block j = o / w, shift s and output k (o = j w + s w/2 + k), with columns taken mod w inside
// the block, low[r] = sum_t lpf[t] from(r, j w + 2k + t - s) and
// high[r] = sum_t hpf[t] from(r, j w + 2k + 1 - t - s).
void split_row(const double* from, int n, int w, int o, const double* hpf, const double* lpf, int m,
               double* low, double* high);

// Column o of the rows of blocks of w columns rebuilt from the halves of `coarse` and `detail`
// (blocks of w columns too): in block j = o / w, output t = o mod w, t1 = (t + 1) mod w,
//   out[r] = 0.5 (((U0[t] + U1[t1]) + V0[t]) + V1[t1]),
// U0, U1 = uplo of the unshifted and shifted coarse halves of row r, V0, V1 = uphi of the detail
// halves: the two rebuilds averaged, the shifted one shifted back.
void merge_row(const double* coarse, const double* detail, int n, int w, int o, const double* hpf,
               const double* lpf, int m, double* out);

// Column `low` (n values, blocks of w rows) replaced block by block by the merge of its halves
// with those of `high`, as merge_row does along a row: low[t] = 0.5 (((U0[t] + U1[t1]) + V0[t]) +
// V1[t1]) inside each block. scratch: 4w values.
void merge_column(double* low, const double* high, int n, int w, const double* hpf,
                  const double* lpf, int m, double* scratch);

}  // namespace stationary
