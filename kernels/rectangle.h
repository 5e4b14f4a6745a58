// Two-dimensional transforms of an nrows x ncols column-major image whose sides are powers of
// two but differ, line by line, for any family's one-dimensional stage: each column or row of the
// leading block is copied into scratch, split (or merged) by the stage, and put back, so every
// axis follows the family's one-dimensional rule. J = log2 of the shorter side; after the stages
// down to level L the coarse block is rows 0 .. R-1 x columns 0 .. C-1, R = nrows / 2^(J-L),
// C = ncols / 2^(J-L), and each stage's detail blocks lie where a square image's do, with its
// row and column sizes apart. Serial.
#pragma once

#include <algorithm>
#include <cstddef>

#include "kernels/arrays.h"

namespace kernels {

// The rows the line-by-line drivers of rectangles (packets/, stationary/ rectangular.cpp) move
// together in their row passes, and the rows of group g of a plane of nrows rows.
constexpr int kRowGroup = 8;
inline int row_groups(int nrows) { return (nrows + kRowGroup - 1) / kRowGroup; }
inline int group_rows(int nrows, int group)
{
    return std::min(kRowGroup, nrows - kRowGroup * group);
}

// Rows first .. first + count - 1 of the nrows x ncols column-major plane a copied into count
// lines of ncols values (line k at lines + k ncols), and back: each column's run of count rows
// is read or written at once, so a group of rows costs one pass over the plane.
inline void gather_rows(const double* a, int nrows, int ncols, int first, int count, double* lines)
{
    for (int c = 0; c < ncols; ++c) {
        const double* from = a + first + static_cast<std::ptrdiff_t>(c) * nrows;
        for (int k = 0; k < count; ++k) lines[static_cast<std::ptrdiff_t>(k) * ncols + c] = from[k];
    }
}
inline void scatter_rows(const double* lines, int nrows, int ncols, int first, int count, double* a)
{
    for (int c = 0; c < ncols; ++c) {
        double* to = a + first + static_cast<std::ptrdiff_t>(c) * nrows;
        for (int k = 0; k < count; ++k) to[k] = lines[static_cast<std::ptrdiff_t>(k) * ncols + c];
    }
}

// The scratch split_rectangle and merge_rectangle take: two lines of the longer side.
inline std::size_t rectangle_scratch(int nrows, int ncols)
{
    return 2 * static_cast<std::size_t>(std::max(nrows, ncols));
}

// Analysis down to level L (levels below 0 change nothing; no stage when L >= J): at each stage
// the columns of the leading block are split, then its rows. split(line, length, lo, hi) writes
// the length / 2 low-pass values of line to lo and the high-pass ones to hi (neither overlapping
// line). x, wc: nrows * ncols values, separate; scratch: rectangle_scratch values.
template <class Split>
void split_rectangle(const double* x, int nrows, int ncols, int L, int J, double* wc,
                     double* scratch, const Split& split)
{
    copydouble(x, wc, nrows * ncols);
    double* line = scratch;
    double* halves = scratch + std::max(nrows, ncols);
    int rows = nrows, cols = ncols;
    for (int j = J - 1; j >= std::max(L, 0); --j, rows /= 2, cols /= 2) {
        for (int c = 0; c < cols; ++c) {
            double* column = wc + static_cast<std::ptrdiff_t>(c) * nrows;
            copydouble(column, line, rows);
            split(line, rows, column, column + rows / 2);
        }
        for (int r = 0; r < rows; ++r) {
            for (int t = 0; t < cols; ++t) line[t] = wc[r + static_cast<std::ptrdiff_t>(t) * nrows];
            split(line, cols, halves, halves + cols / 2);
            for (int t = 0; t < cols; ++t)
                wc[r + static_cast<std::ptrdiff_t>(t) * nrows] = halves[t];
        }
    }
}

// Synthesis from level L, 0 <= L (L >= J copies): at each stage the rows of the leading block are
// rebuilt, then its columns. merge(lo, hi, half, out) writes the 2 half values rebuilt from the
// half coarse values lo and the half details hi to out (overlapping neither). wc, x: nrows * ncols
// values, separate; scratch: rectangle_scratch values.
template <class Merge>
void merge_rectangle(const double* wc, int nrows, int ncols, int L, int J, double* x,
                     double* scratch, const Merge& merge)
{
    copydouble(wc, x, nrows * ncols);
    if (L >= J) return;
    double* line = scratch;
    double* merged = scratch + std::max(nrows, ncols);
    int rows = nrows >> (J - L), cols = ncols >> (J - L);  // the coarse block
    for (int j = L; j < J; ++j) {
        rows *= 2;
        cols *= 2;
        for (int r = 0; r < rows; ++r) {
            for (int t = 0; t < cols; ++t) line[t] = x[r + static_cast<std::ptrdiff_t>(t) * nrows];
            merge(line, line + cols / 2, cols / 2, merged);
            for (int t = 0; t < cols; ++t)
                x[r + static_cast<std::ptrdiff_t>(t) * nrows] = merged[t];
        }
        for (int c = 0; c < cols; ++c) {
            double* column = x + static_cast<std::ptrdiff_t>(c) * nrows;
            copydouble(column, line, rows);
            merge(line, line + rows / 2, rows / 2, column);
        }
    }
}

}  // namespace kernels
