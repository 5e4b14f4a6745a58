// Declared here: merge_block (merge_block.cpp).
#pragma once

namespace packets {

// The one-pass merge of a large packet block (packets/wpsynthesis.cpp).
// Rows 2 first .. 2 last - 1 of one block of b values: rows[t] = (own[t] + U[t]) + V[t],
// U = uplo(a, b/2, lpf, m) and V = uphi(d, b/2, hpf, m), each of U and V summed from 0.0 over its
// taps in increasing order. a, d: b/2 values each; own, rows: b values; rows apart from the three
// inputs.
void merge_block(const double* a, const double* d, const double* own, int b, const double* hpf,
                 const double* lpf, int m, int first, int last, double* rows);

}  // namespace packets
