// The column and row passes of dpwt2 and idpwt2. Each gives exactly the sums of downlo, downhi,
// uplo and uphi (same terms, same order) with the values arranged for vector loads.
//
// Columns: the stages of one contiguous column, through a scratch copy split into its even and
// odd samples.
//
// Rows: the stages along the rows of a band of B adjacent rows of a column-major image, the B
// rows side by side. Element (b, c) of a band lies at band[b + c * ld]: the B values of one
// column are contiguous, so a pass reads and writes runs of a cache line where a single row
// would touch one value per line.
#pragma once

namespace orthogonal {

// The first nn values of the column (nn >= 2 even) are replaced by downlo(column, h) in
// 0 .. nn/2 - 1 and downhi(column, g) in nn/2 .. nn-1. scratch: nn values.
void split_column(double* column, int nn, const double* h, const double* g, int m,
                  double* scratch);

// The first 2nn values of the column are replaced by uplo(column[0 .. nn-1], h) +
// uphi(column[nn .. 2nn-1], g). scratch: 2nn values.
void merge_column(double* column, int nn, const double* h, const double* g, int m,
                  double* scratch);

// Scratch values split_rows needs for B rows of nn samples and m taps.
int split_rows_scratch(int B, int nn, int m);

// Rows r = 0 .. B-1 of the band, nn samples each (nn >= 2 even), are replaced by
// downlo(row, h) in columns 0 .. nn/2 - 1 and downhi(row, g) in columns nn/2 .. nn-1.
// scratch: split_rows_scratch(B, nn, m) values. B is 2, 4 or 8.
void split_rows(int B, double* band, int ld, int nn, const double* h, const double* g, int m,
                double* scratch);

// Rows r = 0 .. B-1 of the band, 2nn values each, are replaced by
// uplo(columns 0 .. nn-1, h) + uphi(columns nn .. 2nn-1, g), 2nn samples each.
// scratch: 2 * B * nn values. B is 2, 4 or 8.
void merge_rows(int B, double* band, int ld, int nn, const double* h, const double* g, int m,
                double* scratch);

}  // namespace orthogonal
