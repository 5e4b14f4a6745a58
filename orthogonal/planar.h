// Declared here: dpwt2 (dpwt2.cpp), idpwt2 (idpwt2.cpp), dpwt2_rectangular, idpwt2_rectangular
// (rectangular.cpp); packdouble, unpackdouble (lines.cpp).
//
// Two-dimensional periodized orthogonal transforms of an nrows x ncols image, both powers of two,
// stored column-major (element (r, c) at r + c * nrows); J = log2 of the shorter side. For a
// square image (n = nrows = ncols) the coefficient layout after analysis to level L is: coarse
// block 0 .. 2^L - 1 in both directions; for each level j = L .. J-1, with s = 2^j, rows
// s .. 2s-1 x columns 0 .. s-1 high-pass down the columns, rows 0 .. s-1 x columns s .. 2s-1
// high-pass along the rows, and rows s .. 2s-1 x columns s .. 2s-1 high-pass both ways. A
// rectangular image has the same layout with the row and column sizes apart: after J - L stages
// the coarse block is rows 0 .. R-1 x columns 0 .. C-1, R = nrows / 2^(J-L), C = ncols / 2^(J-L),
// and each stage's blocks have its sizes (r, c) halved along the rows and the columns.
#pragma once

#include <cstddef>

#include "kernels/bands.h"

namespace orthogonal {

// The scratch of dpwt2 and idpwt2 for an nrows x ncols image and m taps: 3 and 4 times the
// longer side, and for large square images the planes and bands of kernels/bands.h besides.
std::size_t dpwt2_scratch(int nrows, int ncols, int m);
std::size_t idpwt2_scratch(int nrows, int ncols, int m);

// Analysis down to level L: at each level the columns of the leading block are split first,
// then its rows. No stage when L >= J; levels below 0 change nothing.
// x, wc: nrows * ncols values, separate; scratch: dpwt2_scratch(nrows, ncols, m) values.
// g = mirrorfilt(h), m taps each. A rectangular image goes to dpwt2_rectangular.
// With `across`, x holds the image row by row (element (r, c) at x[r * ncols + c], a C-order
// array), the same bits: only for a square image whose first level runs in bands,
// dpwt2_reads_across(n, L, J).
void dpwt2(const double* x, int nrows, int ncols, int L, int J, const double* g, const double* h,
           int m, double* wc, double* scratch, bool across = false);
bool dpwt2_reads_across(int nrows, int ncols, int L, int J);

// Synthesis from level L, 0 <= L, back to level J (L >= J copies): at each level the rows of the
// leading block are rebuilt first, then its columns.
// wc, x: nrows * ncols values, separate; scratch: idpwt2_scratch(nrows, ncols, m) values. A
// rectangular image goes to idpwt2_rectangular. A square image's details are read shrunk as
// `shrunk` says (kernels/bands.h), the same bits as shrinking them in wc first; a rectangular
// image takes no rule.
void idpwt2(const double* wc, int nrows, int ncols, int L, int J, const double* g, const double* h,
            int m, double* x, double* scratch, const kernels::Shrunk& shrunk = {});

// The same transforms for nrows != ncols, line by line (kernels/rectangle.h), each line split or
// merged by one filter stage of kernels/filters.h: the 1-D rule of dpwt along each axis. Serial;
// arguments as dpwt2's and idpwt2's.
void dpwt2_rectangular(const double* x, int nrows, int ncols, int L, int J, const double* g,
                       const double* h, int m, double* wc, double* scratch);
void idpwt2_rectangular(const double* wc, int nrows, int ncols, int L, int J, const double* g,
                        const double* h, int m, double* x, double* scratch);

// Strided line copies for callers that move rows or columns of an image themselves; dpwt2 and
// idpwt2 do not use them (their passes transpose tiles or move bands of rows instead,
// orthogonal/passes.h and kernels/bands.h).

// dst[k] = src[start + k * step], k = 0 .. count-1; count <= 0 moves nothing.
void unpackdouble(const double* src, int count, int step, int start, double* dst);

// dst[start + k * step] = src[k], k = 0 .. count-1; count <= 0 moves nothing.
void packdouble(const double* src, int count, int step, int start, double* dst);

}  // namespace orthogonal
