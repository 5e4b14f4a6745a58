#include <cstddef>

#include "kernels/arrays.h"
#include "kernels/parallel.h"
#include "stationary/planar.h"
#include "stationary/plane_rows.h"

namespace stationary {
void tiwt2synthesis(double* out, int n, int D, const double* hpf, const double* lpf, int m,
                    const double* table, double* scratch)
{
    const std::ptrdiff_t area = static_cast<std::ptrdiff_t>(n) * n;
    const auto column = [n](auto* plane, int c) {
        return plane + static_cast<std::ptrdiff_t>(c) * n;
    };
    if (D == 0) {
        for (int c = 0; c < n; ++c) kernels::copydouble(column(table, c), column(out, c), n);
        return;
    }
    // Each stage is about 6 n^2 m multiply-adds, in columns whose outputs are independent.
    const int workers = kernels::workers_for(n, 6.0 * static_cast<double>(area) * (m + 1));
    const kernels::WorkerScratch more(workers, 4 * static_cast<std::size_t>(n));
    double* spare = scratch + area;
    // Stage l rebuilds the rows into one plane, the coarse values before it into the other,
    // then the columns in place; stage 1 ends in out.
    const auto rebuilt = [&](int l) { return l % 2 == 1 ? out : scratch; };
    const auto other = [&](int l) { return l % 2 == 1 ? scratch : out; };
    for (int l = D; l >= 1; --l) {
        const int w = n >> (l - 1);
        const double* coarse = l == D ? table : rebuilt(l + 1);
        const double* down_columns = table + (3 * l - 2) * area;
        const double* along_rows = table + (3 * l - 1) * area;
        const double* both = table + 3 * l * area;
        double* low = rebuilt(l);
        double* high = other(l);
        kernels::run_pieces(n, workers, [&](int, int o) {
            merge_row(coarse, along_rows, n, w, o, hpf, lpf, m, column(low, o));
        });
        // The coarse values are read no more: the high-pass rows take their plane.
        kernels::run_pieces(n, workers, [&](int, int o) {
            merge_row(down_columns, both, n, w, o, hpf, lpf, m, column(high, o));
        });
        kernels::run_pieces(n, workers, [&](int worker, int c) {
            merge_column(column(low, c), column(high, c), n, w, hpf, lpf, m,
                         more.of(worker, spare));
        });
    }
}

}  // namespace stationary
