// Filter stages along the rows of a band of B adjacent rows of a column-major image, used by the
// row passes of dpwt2 and idpwt2. Element (b, c) of a band lies at band[b + c * ld]: the B values
// of one column are contiguous, so a pass reads and writes whole runs of a cache line where a
// single row would touch one value per line. Every row gets exactly the sums of downlo, downhi,
// uplo and uphi (same terms, same order), computed for the B rows side by side.
#pragma once

namespace orthogonal {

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
