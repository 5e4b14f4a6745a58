// Declared here: tiwt, tiwt_stages, rshift (tiwt.cpp); tiwtsynthesis, lshift, half
// (tiwtsynthesis.cpp).
//
// Translation-invariant periodized wavelet tables of a signal of n = 2^J samples. The table has
// n rows and D + 1 columns, column-major: column l (l = 1 .. D) holds the details of stage l in
// 2^l blocks of n / 2^l rows, column 0 the coarse values after stage D in 2^D blocks. Block
// 2j + s of a stage comes from block j of the stage before, s = 1 for its version shifted right by
// one sample, so the digits of a block number, most significant first, are its shift choices.
// hpf = mirrorfilt(lpf), m taps each. Nothing is allocated or checked.
#pragma once

#include <cstddef>

namespace stationary {

// The scratch tiwt and tiwtsynthesis take for signals of n samples: 6n values.
constexpr std::size_t tiwt_scratch(int n) { return 6 * static_cast<std::size_t>(n); }

// dst[0] = src[w-1], dst[k] = src[k-1]: circular shift right by one. w >= 1; src, dst separate.
void rshift(const double* src, double* dst, int w);

// dst[k] = src[k+1], dst[w-1] = src[0]: circular shift left by one. w >= 1; src, dst separate.
void lshift(const double* src, double* dst, int w);

// x[k] = 0.5 * x[k], k = 0 .. w-1; nothing for w <= 0.
void half(double* x, int w);

// The table of D stages, 0 <= D <= J, of x (n values). table: n * (D + 1) values, separate from
// x; scratch: tiwt_scratch(n) values, overwritten.
void tiwt(const double* x, int n, int D, const double* hpf, const double* lpf, int m, double* table,
          double* scratch);

// tiwt's table, and in `stages` the coarse values after each stage l = 1 .. D - 1 at (l - 1) n,
// in 2^l blocks laid out as the table's; the bytes of each are those of tiwt's column 0 with l
// stages. stages: (D - 1) n values (none for D <= 1), separate from x, table and scratch, or
// nullptr for tiwt's table alone.
void tiwt_stages(const double* x, int n, int D, const double* hpf, const double* lpf, int m,
                 double* table, double* stages, double* scratch);

// The signal from a table of D stages: every block rebuilt from its unshifted halves and from its
// shifted halves shifted back, and the two averaged. out: n values, separate from table (n * (D +
// 1) values, read only); scratch: tiwt_scratch(n) values, overwritten.
void tiwtsynthesis(double* out, int n, int D, const double* hpf, const double* lpf, int m,
                   const double* table, double* scratch);

}  // namespace stationary
