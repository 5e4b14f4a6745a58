#include <algorithm>
#include <cstddef>

#include "kernels/arrays.h"
#include "kernels/filters.h"
#include "kernels/parallel.h"
#include "stationary/across_rows.h"
#include "stationary/planar.h"
#include "stationary/translation_invariant.h"

namespace stationary {
namespace {

void gather_row(const double* a, int nrows, int ncols, int r, double* line)
{
    for (int c = 0; c < ncols; ++c) line[c] = a[r + static_cast<std::ptrdiff_t>(c) * nrows];
}
void scatter_row(const double* line, int nrows, int ncols, int r, double* a)
{
    for (int c = 0; c < ncols; ++c) a[r + static_cast<std::ptrdiff_t>(c) * nrows] = line[c];
}

// A line of blocks of w values split block by block: block i's low-pass (high-pass) halves,
// unshifted then shifted right by one, at i w .. i w + w - 1 of low (high). shifted: w values.
void split_line(const double* from, int length, int w, const double* hpf, const double* lpf, int m,
                double* low, double* high, double* shifted)
{
    const int hw = w / 2;
    for (int start = 0; start < length; start += w) {
        kernels::downlo(from + start, w, lpf, m, low + start);
        kernels::downhi(from + start, w, hpf, m, high + start);
        rshift(from + start, shifted, w);
        kernels::downlo(shifted, w, lpf, m, low + start + hw);
        kernels::downhi(shifted, w, hpf, m, high + start + hw);
    }
}

int rectangle_workers(int nrows, int ncols, int m)
{
    // Each stage is about 6 R C m multiply-adds, in lines whose outputs are independent.
    const double area = static_cast<double>(nrows) * ncols;
    return kernels::workers_for(std::min(nrows, ncols), 6.0 * area * (m + 1));
}

}  // namespace

void tiwt2_rectangular(const double* x, int nrows, int ncols, int D, const double* hpf,
                       const double* lpf, int m, double* table, double* scratch)
{
    const std::ptrdiff_t area = static_cast<std::ptrdiff_t>(nrows) * ncols;
    kernels::copydouble(x, table, static_cast<int>(area));
    if (D == 0) return;
    const int workers = rectangle_workers(nrows, ncols, m);
    const int longer = std::max(nrows, ncols);
    const kernels::WorkerScratch more(workers, 5 * static_cast<std::size_t>(longer));
    double* coarse = table;
    double* high = scratch;  // the high-pass halves of the columns, one plane
    for (int l = 1; l <= D; ++l) {
        const int wr = nrows >> (l - 1), wc = ncols >> (l - 1);
        double* down_columns = table + (3 * l - 2) * area;
        double* along_rows = table + (3 * l - 1) * area;
        double* both = table + 3 * l * area;
        // The low-pass halves of the columns wait in down_columns, which the split of the rows
        // of the high-pass halves fills last.
        double* low = down_columns;
        kernels::run_pieces(ncols, workers, [&](int worker, int c) {
            const std::ptrdiff_t at = static_cast<std::ptrdiff_t>(c) * nrows;
            split_line(coarse + at, nrows, wr, hpf, lpf, m, low + at, high + at,
                       more.of(worker, scratch + area));
        });
        // The coarse plane is read no more: the low halves' rows go to it and to along_rows,
        // the high halves' rows to down_columns and both.
        kernels::run_pieces(nrows, workers, [&](int worker, int r) {
            double* line = more.of(worker, scratch + area);
            double* lo = line + longer;
            double* hi = lo + longer;
            double* shifted = hi + longer;
            gather_row(low, nrows, ncols, r, line);
            split_line(line, ncols, wc, hpf, lpf, m, lo, hi, shifted);
            scatter_row(lo, nrows, ncols, r, coarse);
            scatter_row(hi, nrows, ncols, r, along_rows);
            gather_row(high, nrows, ncols, r, line);
            split_line(line, ncols, wc, hpf, lpf, m, lo, hi, shifted);
            scatter_row(lo, nrows, ncols, r, down_columns);
            scatter_row(hi, nrows, ncols, r, both);
        });
    }
}

void tiwt2synthesis_rectangular(double* out, int nrows, int ncols, int D, const double* hpf,
                                const double* lpf, int m, const double* table, double* scratch)
{
    const std::ptrdiff_t area = static_cast<std::ptrdiff_t>(nrows) * ncols;
    kernels::copydouble(table, out, static_cast<int>(area));
    if (D == 0) return;
    const int workers = rectangle_workers(nrows, ncols, m);
    const int longer = std::max(nrows, ncols);
    const kernels::WorkerScratch more(workers, 8 * static_cast<std::size_t>(longer));
    // out holds the coarse values of the stage being rebuilt, scratch the high-pass rows.
    double* high = scratch;
    for (int l = D; l >= 1; --l) {
        const int wr = nrows >> (l - 1), wc = ncols >> (l - 1);
        const double* down_columns = table + (3 * l - 2) * area;
        const double* along_rows = table + (3 * l - 1) * area;
        const double* both = table + 3 * l * area;
        kernels::run_pieces(nrows, workers, [&](int worker, int r) {
            double* a = more.of(worker, scratch + area);
            double* b = a + longer;
            double* lines = b + longer;  // 4 lines
            gather_row(out, nrows, ncols, r, a);
            gather_row(along_rows, nrows, ncols, r, b);
            merge_column(a, b, ncols, wc, hpf, lpf, m, lines);
            scatter_row(a, nrows, ncols, r, out);
            gather_row(down_columns, nrows, ncols, r, a);
            gather_row(both, nrows, ncols, r, b);
            merge_column(a, b, ncols, wc, hpf, lpf, m, lines);
            scatter_row(a, nrows, ncols, r, high);
        });
        kernels::run_pieces(ncols, workers, [&](int worker, int c) {
            const std::ptrdiff_t at = static_cast<std::ptrdiff_t>(c) * nrows;
            merge_column(out + at, high + at, nrows, wr, hpf, lpf, m,
                         more.of(worker, scratch + area));
        });
    }
}

}  // namespace stationary
