// Declared here: wpd2 (wpd2.cpp), wpsynthesis2 (wpsynthesis2.cpp), wpd2_rectangular and
// wpsynthesis2_rectangular (rectangular.cpp).
//
// Two-dimensional wavelet packet tables of a square n x n image, n = 2^J, column-major (element
// (r, c) at r + c n): n rows and n (D + 1) columns, the n x n plane of level d at columns
// d n .. (d + 1) n - 1. Plane d holds 4^d subbands of s = n / 2^d rows and columns, subband
// (i, j) at rows i s .. (i + 1) s - 1 and plane columns j s .. (j + 1) s - 1. Subband (i, j) of
// plane d splits into the four subbands (2i + a, 2j + b), a, b in {0, 1}, of plane d + 1, on the
// same rows and columns: every column of the subband is split first (its s rows into two halves
// of s / 2, low-pass in block row 2i and high-pass in 2i + 1 when i is even, the other way round
// when i is odd), then every row of the result likewise, by the column index j. Along each axis
// this is the 1-D table's sequency order (packets/packet_table.h). hpf = mirrorfilt(lpf), m taps
// each. Nothing is allocated beyond the workers' scratch, nor checked.
#pragma once

#include <algorithm>
#include <cstddef>

namespace packets {

// The scratch of wpd2 and wpsynthesis2 for n x n images: (n + 16) n and (n + 24) n values, a
// plane between the passes of a level (or of two levels) and a few lane arrays of eight lines of
// n values.
constexpr std::size_t wpd2_scratch(int n) { return (static_cast<std::size_t>(n) + 16) * n; }
constexpr std::size_t wpsynthesis2_scratch(int n) { return (static_cast<std::size_t>(n) + 24) * n; }

// The table of depth D, 0 <= D <= J, of x (n * n values). table: n * n * (D + 1) values,
// separate from x; scratch: wpd2_scratch(n) values, overwritten.
void wpd2(const double* x, int n, int D, const double* hpf, const double* lpf, int m, double* table,
          double* scratch);

// The transpose of wpd2: from plane D up, every level's rows and then its columns are merged back
// into the plane above and added to its entries, (entry + low-pass part) + high-pass part, the
// rows' two parts summed first. For an orthonormal filter and a table holding one basis (all else
// zero) it rebuilds the image. out: n * n values, separate from table (n * n * (D + 1) values,
// read only); scratch: wpsynthesis2_scratch(n) values, overwritten.
void wpsynthesis2(double* out, int n, int D, const double* hpf, const double* lpf, int m,
                  const double* table, double* scratch);

// Rectangular images, nrows x ncols, both powers of two, column-major: the same table with the
// row and column sizes apart. Plane d (nrows * ncols values, at d nrows ncols) holds 4^d subbands
// of nrows / 2^d x ncols / 2^d, subband (i, j) at rows i nrows / 2^d .., plane columns
// j ncols / 2^d ..; 0 <= D <= log2 of the shorter side. Each column and row goes through downlo
// and downhi (uplo and uphi) of kernels/filters.h, so a square image gives the bits of wpd2 and
// wpsynthesis2. Threaded over the columns and the rows of each level.

// The scratch of wpd2_rectangular and wpsynthesis2_rectangular: a plane, and for each worker
// planar_rectangle_lines lines of the longer side (two groups of eight rows).
constexpr int planar_rectangle_lines = 16;
constexpr std::size_t planar_rectangle_scratch(int nrows, int ncols)
{
    return static_cast<std::size_t>(nrows) * ncols +
           planar_rectangle_lines * static_cast<std::size_t>(std::max(nrows, ncols));
}

// The table of depth D of x (nrows * ncols values). table: nrows * ncols * (D + 1) values,
// separate from x; scratch: planar_rectangle_scratch values, overwritten.
void wpd2_rectangular(const double* x, int nrows, int ncols, int D, const double* hpf,
                      const double* lpf, int m, double* table, double* scratch);

// The transpose of wpd2_rectangular, as wpsynthesis2 is of wpd2. out: nrows * ncols values,
// separate from table (read only); scratch: planar_rectangle_scratch values, overwritten.
void wpsynthesis2_rectangular(double* out, int nrows, int ncols, int D, const double* hpf,
                              const double* lpf, int m, const double* table, double* scratch);

}  // namespace packets
