// Periodized filter stages on one column, through periodically padded copies in scratch: the
// sums are exactly those of downlo and downhi, or of uplo + uphi (same terms, same order, each
// starting at 0.0), with the values arranged so that neighbouring outputs read neighbouring
// values and the taps need no wrap. For the columns of the two-dimensional transforms.
#pragma once

namespace kernels {

// Scratch values split_column and merge_column need for lines of nn values and m taps (in a
// wider type: m may be any int).
long long column_scratch(int nn, int m);

// downlo(source, h) goes to column[0 .. nn/2 - 1] and downhi(source, g) to
// column[nn/2 .. nn-1], nn >= 2 even; source may be column. scratch: column_scratch(nn, m).
void split_column(const double* source, double* column, int nn, const double* h, const double* g,
                  int m, double* scratch);

// The first 2nn values of the column are replaced by uplo(column[0 .. nn-1], h) +
// uphi(column[nn .. 2nn-1], g). scratch: column_scratch(2nn, m) values.
void merge_column(double* column, int nn, const double* h, const double* g, int m, double* scratch);

}  // namespace kernels
