#include <algorithm>
#include <cstddef>

#include "kernels/arrays.h"
#include "kernels/filters.h"
#include "kernels/parallel.h"
#include "kernels/rectangle.h"
#include "stationary/planar.h"
#include "stationary/plane_rows.h"
#include "stationary/translation_invariant.h"

namespace stationary {
namespace {

using kernels::group_rows;
using kernels::kRowGroup;

// Line k of a group's lines of ncols values.
template <class T>
T* line_of(T* lines, int ncols, int k)
{
    return lines + static_cast<std::ptrdiff_t>(k) * ncols;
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

// How a rectangle's stages are shared out: the workers, each one's lines of scratch (the
// caller's in scratch past its first plane) and the groups of rows.
struct Shares {
    int workers;
    kernels::WorkerScratch more;
    int groups;
};

Shares shares_of(int nrows, int ncols, int m)
{
    const int workers = rectangle_workers(nrows, ncols, m);
    const std::size_t longer = static_cast<std::size_t>(std::max(nrows, ncols));
    return {workers, kernels::WorkerScratch(workers, tiwt2_rectangle_lines * longer),
            kernels::row_groups(nrows)};
}

}  // namespace

void tiwt2_rectangular(const double* x, int nrows, int ncols, int D, const double* hpf,
                       const double* lpf, int m, double* table, double* scratch)
{
    const std::ptrdiff_t area = static_cast<std::ptrdiff_t>(nrows) * ncols;
    kernels::copydouble(x, table, static_cast<int>(area));
    if (D == 0) return;
    const Shares s = shares_of(nrows, ncols, m);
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
        kernels::run_pieces(ncols, s.workers, [&](int worker, int c) {
            const std::ptrdiff_t at = static_cast<std::ptrdiff_t>(c) * nrows;
            split_line(coarse + at, nrows, wr, hpf, lpf, m, low + at, high + at,
                       s.more.of(worker, scratch + area));
        });
        // The coarse plane is read no more: the low halves' rows go to it and to along_rows,
        // the high halves' rows to down_columns and both.
        kernels::run_pieces(s.groups, s.workers, [&](int worker, int group) {
            double* lines = s.more.of(worker, scratch + area);
            double* lo = lines + static_cast<std::ptrdiff_t>(kRowGroup) * ncols;
            double* hi = lo + static_cast<std::ptrdiff_t>(kRowGroup) * ncols;
            double* shifted = hi + static_cast<std::ptrdiff_t>(kRowGroup) * ncols;
            const int first = kRowGroup * group, count = group_rows(nrows, group);
            const auto split_rows = [&](const double* from, double* to_low, double* to_high) {
                kernels::gather_rows(from, nrows, ncols, first, count, lines);
                for (int k = 0; k < count; ++k)
                    split_line(line_of(lines, ncols, k), ncols, wc, hpf, lpf, m,
                               line_of(lo, ncols, k), line_of(hi, ncols, k), shifted);
                kernels::scatter_rows(lo, nrows, ncols, first, count, to_low);
                kernels::scatter_rows(hi, nrows, ncols, first, count, to_high);
            };
            split_rows(low, coarse, along_rows);
            split_rows(high, down_columns, both);
        });
    }
}

void tiwt2synthesis_rectangular(double* out, int nrows, int ncols, int D, const double* hpf,
                                const double* lpf, int m, const double* table, double* scratch)
{
    const std::ptrdiff_t area = static_cast<std::ptrdiff_t>(nrows) * ncols;
    kernels::copydouble(table, out, static_cast<int>(area));
    if (D == 0) return;
    const Shares s = shares_of(nrows, ncols, m);
    // out holds the coarse values of the stage being rebuilt, scratch the high-pass rows.
    double* high = scratch;
    for (int l = D; l >= 1; --l) {
        const int wr = nrows >> (l - 1), wc = ncols >> (l - 1);
        const double* down_columns = table + (3 * l - 2) * area;
        const double* along_rows = table + (3 * l - 1) * area;
        const double* both = table + 3 * l * area;
        kernels::run_pieces(s.groups, s.workers, [&](int worker, int group) {
            double* a = s.more.of(worker, scratch + area);
            double* b = a + static_cast<std::ptrdiff_t>(kRowGroup) * ncols;
            double* four = b + static_cast<std::ptrdiff_t>(kRowGroup) * ncols;  // 4 lines
            const int first = kRowGroup * group, count = group_rows(nrows, group);
            const auto merge_rows = [&](const double* coarse, const double* detail, double* to) {
                kernels::gather_rows(coarse, nrows, ncols, first, count, a);
                kernels::gather_rows(detail, nrows, ncols, first, count, b);
                for (int k = 0; k < count; ++k)
                    merge_column(line_of(a, ncols, k), line_of(b, ncols, k), ncols, wc, hpf, lpf, m,
                                 four);
                kernels::scatter_rows(a, nrows, ncols, first, count, to);
            };
            merge_rows(out, along_rows, out);
            merge_rows(down_columns, both, high);
        });
        kernels::run_pieces(ncols, s.workers, [&](int worker, int c) {
            const std::ptrdiff_t at = static_cast<std::ptrdiff_t>(c) * nrows;
            merge_column(out + at, high + at, nrows, wr, hpf, lpf, m,
                         s.more.of(worker, scratch + area));
        });
    }
}

}  // namespace stationary
