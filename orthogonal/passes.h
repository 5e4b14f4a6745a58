// The passes of dpwt2 and idpwt2. A column stage gives exactly the sums of downlo and downhi,
// or of uplo + uphi (same terms, same order), with the values arranged in scratch for vector
// loads; rows are filtered as the columns of the transposed block, the transposition done tile
// column by tile column right behind (analysis) or ahead of (synthesis) the column stages.
#pragma once

#include <cstring>

namespace orthogonal {

// Four neighbouring values, one per lane; lane arithmetic is plain IEEE double arithmetic, so
// each lane adds exactly the terms a scalar loop would, in the same order.
typedef double V4 __attribute__((vector_size(32)));

inline V4 load4(const double* p)
{
    V4 v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

inline void store4(double* p, V4 v) { std::memcpy(p, &v, sizeof v); }

// Scratch values split_column and merge_column need for lines of nn values and m taps (in a
// wider type: m may be any int).
long long column_scratch(int nn, int m);

// downlo(source, h) goes to column[0 .. nn/2 - 1] and downhi(source, g) to
// column[nn/2 .. nn-1], nn >= 2 even; source may be column. scratch: column_scratch(nn, m).
void split_column(const double* source, double* column, int nn, const double* h,
                  const double* g, int m, double* scratch);

// The first 2nn values of the column are replaced by uplo(column[0 .. nn-1], h) +
// uphi(column[nn .. 2nn-1], g). scratch: column_scratch(2nn, m) values.
void merge_column(double* column, int nn, const double* h, const double* g, int m,
                  double* scratch);

// In-place transposition of the leading nn x nn block of a column-major image with column
// stride ld, tile by tile: tile (r, c) holds rows r .. r+kTile-1 of columns c .. c+kTile-1, moved
// in 8 x 8 blocks of whole cache lines. A pass over the columns can transpose
// behind itself: transpose_upper(c) completes the exchanges of tile column c with the tile
// columns before it (tiles r <= c), transpose_lower(c) those with the tile columns after it
// (tiles r >= c), after which tile column c holds its final values. nn a multiple of kTile.
// Given `outside`, transpose_lower reads the tiles outside the leading coarse x coarse block
// (coarse a multiple of kTile) from that array, same stride, instead of from a.
constexpr int kTile = 16;
void transpose_upper(double* a, int ld, int c);
void transpose_lower(double* a, int ld, int nn, int c, const double* outside = nullptr,
                     int coarse = 0);

// The same for blocks smaller than a tile, value by value.
void transpose_small(double* a, int ld, int nn);

}  // namespace orthogonal
