// Declared here: transpose_upper, transpose_lower, transpose_small (transpose.cpp).
//
// The passes of dpwt2 and idpwt2 on blocks too small for bands (kernels/bands.h). Columns are
// filtered by the column stages of kernels/columns.h; rows are filtered as the columns of the
// transposed block, the transposition done tile column by tile column right behind (analysis) or
// ahead of (synthesis) the column stages.
#pragma once

#include "kernels/bands.h"

namespace orthogonal {

// The side from which a level's block runs in bands of rows (kernels::banded). Smaller blocks
// stay in cache through the column passes and tile transposes below, which are faster there.
constexpr int kBandsFrom = 128;

// In-place transposition of the leading nn x nn block of a column-major image with column
// stride ld, tile by tile: tile (r, c) holds rows r .. r+kTransposeTile-1 of columns
// c .. c+kTransposeTile-1, moved in 8 x 8 blocks of whole cache lines. A pass over the columns
// can transpose behind itself: transpose_upper(c) completes the exchanges of tile column c with
// the tile columns before it (tiles r <= c), transpose_lower(c) those with the tile columns after
// it (tiles r >= c), after which tile column c holds its final values. nn a multiple of
// kTransposeTile. Given `outside`, transpose_lower reads the tiles outside the leading
// coarse x coarse block (coarse a multiple of kTransposeTile) from that array, same stride,
// instead of from a.
constexpr int kTransposeTile = 16;
void transpose_upper(double* a, int ld, int c);
void transpose_lower(double* a, int ld, int nn, int c, const double* outside = nullptr,
                     int coarse = 0);

// The same for blocks smaller than a tile, value by value.
void transpose_small(double* a, int ld, int nn);

}  // namespace orthogonal
