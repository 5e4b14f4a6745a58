// Declared here: tiwt2 (tiwt2.cpp), tiwt2synthesis (tiwt2synthesis.cpp), tiwt2_rectangular and
// tiwt2synthesis_rectangular (rectangular.cpp).
//
// Translation-invariant periodized wavelet tables of a square n x n image, n = 2^J, stored
// column-major (element (r, c) at r + c * n). The table of D stages is 3D + 1 planes of n x n
// values, one after the other: plane 0 holds the coarse values after stage D, planes 3l - 2,
// 3l - 1 and 3l the details of stage l = 1 .. D high-pass down the columns, high-pass along the
// rows, and high-pass both ways. A plane of stage l is a grid of 2^l x 2^l blocks of n/2^l x n/2^l
// values; each axis is split as the one-dimensional table splits a signal
// (translation_invariant.h): block row 2i + s of a stage comes from block row i of the coarse plane
// before it, s = 1 for its version shifted down by one row, and block column 2j + s likewise,
// shifted right by one column. Each stage splits the columns of every block, then its rows, as
// planar_decompose does. hpf = mirrorfilt(lpf), m taps each. Nothing is allocated or checked.
#pragma once

#include <algorithm>
#include <cstddef>

namespace stationary {

// The scratch tiwt2 and tiwt2synthesis take for n x n images: n^2 + 4n values.
constexpr std::size_t tiwt2_scratch(int n)
{
    const std::size_t side = static_cast<std::size_t>(n);
    return side * side + 4 * side;
}

// The table of D stages, 0 <= D <= J, of the image x (n * n values). table: n * n * (3D + 1)
// values, separate from x; scratch: tiwt2_scratch(n) values, overwritten.
void tiwt2(const double* x, int n, int D, const double* hpf, const double* lpf, int m,
           double* table, double* scratch);

// The image from a table of D stages: every stage rebuilds the rows of each block from their
// unshifted and shifted halves and averages the two, then its columns likewise, so an edited
// table gives the mean over the 4^D shifts it holds. out: n * n values, separate from table
// (n * n * (3D + 1) values, read only); scratch: tiwt2_scratch(n) values, overwritten.
void tiwt2synthesis(double* out, int n, int D, const double* hpf, const double* lpf, int m,
                    const double* table, double* scratch);

// Rectangular images, nrows x ncols, both powers of two, column-major: the same table with the
// row and column sizes apart. A plane holds nrows * ncols values; a plane of stage l is a grid of
// 2^l x 2^l blocks of nrows / 2^l x ncols / 2^l; 0 <= D <= log2 of the shorter side. Each column
// and row goes through downlo, downhi, uplo and uphi of kernels/filters.h (a shifted block
// shifted first), so a square image gives the bits of tiwt2 and tiwt2synthesis. Threaded over the
// columns and the rows of each stage.

// The scratch of tiwt2_rectangular and tiwt2synthesis_rectangular: a plane, and for each worker
// tiwt2_rectangle_lines lines of the longer side (three groups of eight rows and one line).
constexpr int tiwt2_rectangle_lines = 25;
constexpr std::size_t tiwt2_rectangle_scratch(int nrows, int ncols)
{
    return static_cast<std::size_t>(nrows) * ncols +
           tiwt2_rectangle_lines * static_cast<std::size_t>(std::max(nrows, ncols));
}

// The table of D stages of x (nrows * ncols values). table: nrows * ncols * (3D + 1) values,
// separate from x; scratch: tiwt2_rectangle_scratch values, overwritten.
void tiwt2_rectangular(const double* x, int nrows, int ncols, int D, const double* hpf,
                       const double* lpf, int m, double* table, double* scratch);

// The image from a table of D stages, as tiwt2synthesis rebuilds it. out: nrows * ncols values,
// separate from table (read only); scratch: tiwt2_rectangle_scratch values, overwritten.
void tiwt2synthesis_rectangular(double* out, int nrows, int ncols, int D, const double* hpf,
                                const double* lpf, int m, const double* table, double* scratch);

}  // namespace stationary
