// Declared here: dpwt2 (dpwt2.cpp), idpwt2 (idpwt2.cpp); packdouble, unpackdouble (lines.cpp).
//
// Two-dimensional periodized orthogonal transforms of a square n x n image, n = 2^J, stored
// column-major (element (r, c) at r + c * n). Coefficient layout after analysis to level L:
// coarse block 0 .. 2^L - 1 in both directions; for each level j = L .. J-1, with s = 2^j, rows
// s .. 2s-1 x columns 0 .. s-1 high-pass down the columns, rows 0 .. s-1 x columns s .. 2s-1
// high-pass along the rows, and rows s .. 2s-1 x columns s .. 2s-1 high-pass both ways.
#pragma once

#include <cstddef>

namespace orthogonal {

// The scratch of dpwt2 and idpwt2 for an n x n image: 3n and 4n values.
constexpr std::size_t dpwt2_scratch(int n) { return 3 * static_cast<std::size_t>(n); }
constexpr std::size_t idpwt2_scratch(int n) { return 4 * static_cast<std::size_t>(n); }

// Analysis down to level L: at each level the columns of the leading block are split first,
// then its rows. No stage when L >= J; levels below 0 change nothing.
// x, wc: nrows * ncols values (nrows = ncols = n), separate; scratch: dpwt2_scratch(n) values.
// g = mirrorfilt(h), m taps each.
void dpwt2(const double* x, int nrows, int ncols, int L, int J, const double* g, const double* h,
           int m, double* wc, double* scratch);

// Synthesis from level L, 0 <= L, back to level J (L >= J copies): at each level the rows of the
// leading block are rebuilt first, then its columns.
// wc, x: nrows * ncols values (nrows = ncols = n), separate; scratch: idpwt2_scratch(n) values.
void idpwt2(const double* wc, int nrows, int ncols, int L, int J, const double* g, const double* h,
            int m, double* x, double* scratch);

// Strided line copies for callers that move rows or columns of an image themselves; dpwt2 and
// idpwt2 do not use them (their passes transpose tiles instead, orthogonal/passes.h).

// dst[k] = src[start + k * step], k = 0 .. count-1; count <= 0 moves nothing.
void unpackdouble(const double* src, int count, int step, int start, double* dst);

// dst[start + k * step] = src[k], k = 0 .. count-1; count <= 0 moves nothing.
void packdouble(const double* src, int count, int step, int start, double* dst);

}  // namespace orthogonal
