// The passes of dpwt2 and idpwt2. A column stage gives exactly the sums of downlo and downhi,
// or of uplo + uphi (same terms, same order), with the values arranged in scratch for vector
// loads; rows are filtered as the columns of the transposed block.
#pragma once

namespace orthogonal {

// Scratch values split_column and merge_column need for lines of nn values and m taps.
int column_scratch(int nn, int m);

// The first nn values of the column (nn >= 2 even) are replaced by downlo(column, h) in
// 0 .. nn/2 - 1 and downhi(column, g) in nn/2 .. nn-1. scratch: column_scratch(nn, m) values.
void split_column(double* column, int nn, const double* h, const double* g, int m,
                  double* scratch);

// The first 2nn values of the column are replaced by uplo(column[0 .. nn-1], h) +
// uphi(column[nn .. 2nn-1], g). scratch: column_scratch(2nn, m) values.
void merge_column(double* column, int nn, const double* h, const double* g, int m,
                  double* scratch);

// Transposes the leading nn x nn block of a column-major image with column stride ld in place,
// nn a power of two. Pure data movement in 16 x 16 tiles: each visit to a column moves two
// whole cache lines, and a pair of tiles stays in the first-level cache.
void transpose_block(double* a, int ld, int nn);

}  // namespace orthogonal
