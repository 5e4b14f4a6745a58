// Declared here: merge_direct (merge_direct.cpp).
#pragma once

namespace stationary {

// The one-pass merge of a large translation-invariant block (stationary/tiwtsynthesis.cpp).
// Rows 2 first .. 2 last - 1 of one block of 2 n values from its halves c0, c1 (coarse) and d0, d1
// (detail), n values each: rows[t] = 0.5 (((U0[t] + U1[t + 1]) + V0[t]) + V1[t + 1]), indices
// mod 2 n, with U = uplo of a coarse half and V = uphi of a detail half, each summed from 0.0 over
// its taps in increasing order. The shifted rebuilds read one input further on for odd outputs.
// rows apart from inputs.
void merge_direct(const double* c0, const double* c1, const double* d0, const double* d1, int n,
                  const double* hpf, const double* lpf, int m, int first, int last, double* rows);

}  // namespace stationary
