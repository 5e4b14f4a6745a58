#include <cstddef>

#include "kernels/arrays.h"
#include "kernels/filters.h"
#include "orthogonal/planar.h"

namespace orthogonal {

void dpwt2_rectangular(const double* x, int nrows, int ncols, int L, int J, const double* g,
                       const double* h, int m, double* wc, double* scratch)
{
    kernels::copydouble(x, wc, nrows * ncols);
    double* line = scratch;
    double* split = scratch + (nrows > ncols ? nrows : ncols);
    int rows = nrows, cols = ncols;
    for (int j = J - 1; j >= (L > 0 ? L : 0); --j, rows /= 2, cols /= 2) {
        for (int c = 0; c < cols; ++c) {
            double* column = wc + static_cast<std::ptrdiff_t>(c) * nrows;
            kernels::copydouble(column, line, rows);
            kernels::analysis_stage(line, rows, h, g, m, column, column + rows / 2);
        }
        for (int r = 0; r < rows; ++r) {
            unpackdouble(wc, cols, nrows, r, line);
            kernels::analysis_stage(line, cols, h, g, m, split, split + cols / 2);
            packdouble(split, cols, nrows, r, wc);
        }
    }
}

void idpwt2_rectangular(const double* wc, int nrows, int ncols, int L, int J, const double* g,
                        const double* h, int m, double* x, double* scratch)
{
    kernels::copydouble(wc, x, nrows * ncols);
    double* line = scratch;
    double* merged = scratch + (nrows > ncols ? nrows : ncols);
    int rows = nrows >> (J - L), cols = ncols >> (J - L);  // the coarse block
    for (int j = L; j < J; ++j) {
        rows *= 2;
        cols *= 2;
        for (int r = 0; r < rows; ++r) {
            unpackdouble(x, cols, nrows, r, line);
            kernels::synthesis_stage(line, line + cols / 2, cols / 2, h, g, m, merged);
            packdouble(merged, cols, nrows, r, x);
        }
        for (int c = 0; c < cols; ++c) {
            double* column = x + static_cast<std::ptrdiff_t>(c) * nrows;
            kernels::copydouble(column, line, rows);
            kernels::synthesis_stage(line, line + rows / 2, rows / 2, h, g, m, column);
        }
    }
}

}  // namespace orthogonal
