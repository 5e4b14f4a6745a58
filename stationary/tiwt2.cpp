#include <cstddef>

#include "kernels/arrays.h"
#include "kernels/direct_split.h"
#include "kernels/parallel.h"
#include "stationary/planar.h"
#include "stationary/plane_rows.h"

namespace stationary {
namespace {

// Column c of `from` (n values, blocks of w rows) split block by block into the same column of
// low and high: block i's rows hold its low-pass (high-pass) halves, unshifted then shifted.
void split_column(const double* from, int n, int w, const double* hpf, const double* lpf, int m,
                  double* low, double* high)
{
    const int hw = w / 2;
    for (int start = 0; start < n; start += w) {
        kernels::split_block<0>(from + start, w, hpf, lpf, m, 0, hw, low + start, high + start);
        kernels::split_block<1>(from + start, w, hpf, lpf, m, 0, hw, low + start + hw,
                                high + start + hw);
    }
}

}  // namespace

void tiwt2(const double* x, int n, int D, const double* hpf, const double* lpf, int m,
           double* table, double* scratch)
{
    const std::ptrdiff_t area = static_cast<std::ptrdiff_t>(n) * n;
    const auto column = [n](double* plane, int c) {
        return plane + static_cast<std::ptrdiff_t>(c) * n;
    };
    if (D == 0) {
        for (int c = 0; c < n; ++c)
            kernels::copydouble(x + static_cast<std::ptrdiff_t>(c) * n, column(table, c), n);
        return;
    }
    // Each stage is about 6 n^2 m multiply-adds, in columns whose outputs are independent.
    const int workers = kernels::workers_for(n, 6.0 * static_cast<double>(area) * (m + 1));
    double* coarse = table;
    double* high = scratch;  // the high-pass halves of the columns, one plane
    for (int l = 1; l <= D; ++l) {
        const int w = n >> (l - 1);
        const double* from = l == 1 ? x : coarse;
        double* down_columns = table + (3 * l - 2) * area;
        double* along_rows = table + (3 * l - 1) * area;
        double* both = table + 3 * l * area;
        // The low-pass halves of the columns wait in down_columns, which the split of the rows
        // of the high-pass halves fills last.
        double* low = down_columns;
        kernels::run_pieces(n, workers, [&](int, int c) {
            split_column(from + static_cast<std::ptrdiff_t>(c) * n, n, w, hpf, lpf, m,
                         column(low, c), column(high, c));
        });
        // The coarse plane is read no more: the low halves' rows go to it and to along_rows.
        kernels::run_pieces(n, workers, [&](int, int o) {
            split_row(low, n, w, o, hpf, lpf, m, column(coarse, o), column(along_rows, o));
        });
        kernels::run_pieces(n, workers, [&](int, int o) {
            split_row(high, n, w, o, hpf, lpf, m, column(down_columns, o), column(both, o));
        });
    }
}

}  // namespace stationary
