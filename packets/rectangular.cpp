/*
 * Builds the wavelet packet table of a rectangular image and applies the transpose, with separate
 * row and column sizes. Going down, every level splits the columns of its plane into scratch and
 * then the rows of that result into the next plane; coming back, the rows are merged first and the
 * columns second, the reverse order. Columns are contiguous and filtered where they lie, while
 * rows are gathered in groups into a worker's own lines, filtered there and scattered back. Within
 * a level the second pass reads what the whole first pass wrote, so the two cannot overlap.
 */
#include <algorithm>
#include <cstddef>

#include "kernels/arrays.h"
#include "kernels/filters.h"
#include "kernels/parallel.h"
#include "kernels/rectangle.h"
#include "kernels/work_ranges.h"
#include "packets/planar_table.h"
#include "packets/plane_lanes.h"

namespace packets {
namespace {

using plane::high_child;
using plane::low_child;

using kernels::group_rows;
using kernels::kRowGroup;

// Each level is two passes of about R C m multiply-adds, a column or a group of rows a piece.
int rectangle_workers(int nrows, int ncols, int D, int m)
{
    // The area is taken as a double so that the work estimate cannot overflow an int. max(D, 1)
    // keeps the estimate above zero for D = 0, where only the copy of the image is left to do.
    const double area = static_cast<double>(nrows) * ncols;
    return kernels::workers_for(std::min(nrows, ncols), area * (m + 4) * 2 * std::max(D, 1));
}

}  // namespace

void wpd2_rectangular(const double* x, int nrows, int ncols, int D, const double* hpf,
                      const double* lpf, int m, double* table, double* scratch)
{
    const std::ptrdiff_t area = static_cast<std::ptrdiff_t>(nrows) * ncols;
    const int workers = rectangle_workers(nrows, ncols, D, m);
    kernels::in_ranges(static_cast<int>(area), workers, [&](int begin, int end) {
        kernels::copydouble(x + begin, table + begin, end - begin);
    });
    double* columns_split = scratch;  // R x C: a plane with its columns split
    // Sixteen lines of the longer side hold a group of gathered rows and a group of filtered ones.
    // The caller's scratch has room for one such set behind the plane, at scratch + area.
    const kernels::WorkerScratch more(
        workers, planar_rectangle_lines * static_cast<std::size_t>(std::max(nrows, ncols)));
    const int groups = kernels::row_groups(nrows);
    for (int d = 0; d < D; ++d) {
        const double* parent = table + d * area;
        double* next = table + (d + 1) * area;
        const int sr = nrows >> d, sc = ncols >> d;
        kernels::run_pieces(ncols, workers, [&](int, int c) {
            const double* from = parent + static_cast<std::ptrdiff_t>(c) * nrows;
            double* to = columns_split + static_cast<std::ptrdiff_t>(c) * nrows;
            for (int i = 0; i < (1 << d); ++i) {
                // With nrows = 16 and d = 1, sr = 8: block i = 1 reads rows 8 .. 15 and writes its
                // low-pass half to rows 12 .. 15 and its high-pass half to rows 8 .. 11, as odd
                // blocks put the high-pass child first.
                kernels::downlo(from + i * sr, sr, lpf, m, to + low_child(i) * (sr / 2));
                kernels::downhi(from + i * sr, sr, hpf, m, to + high_child(i) * (sr / 2));
            }
        });
        // A row's values lie nrows apart in the plane, but the filters take contiguous input,
        // hence the gathering. Groups cover different rows, so the workers write separate entries
        // of next.
        kernels::run_pieces(groups, workers, [&](int worker, int group) {
            double* lines = more.of(worker, scratch + area);
            double* split = lines + static_cast<std::ptrdiff_t>(kRowGroup) * ncols;
            const int first = kRowGroup * group, count = group_rows(nrows, group);
            kernels::gather_rows(columns_split, nrows, ncols, first, count, lines);
            for (int k = 0; k < count; ++k) {
                const double* line = lines + static_cast<std::ptrdiff_t>(k) * ncols;
                double* out = split + static_cast<std::ptrdiff_t>(k) * ncols;
                for (int j = 0; j < (1 << d); ++j) {
                    kernels::downlo(line + j * sc, sc, lpf, m, out + low_child(j) * (sc / 2));
                    kernels::downhi(line + j * sc, sc, hpf, m, out + high_child(j) * (sc / 2));
                }
            }
            kernels::scatter_rows(split, nrows, ncols, first, count, next);
        });
    }
}

void wpsynthesis2_rectangular(double* out, int nrows, int ncols, int D, const double* hpf,
                              const double* lpf, int m, const double* table, double* scratch)
{
    const std::ptrdiff_t area = static_cast<std::ptrdiff_t>(nrows) * ncols;
    const int workers = rectangle_workers(nrows, ncols, D, m);
    // The sums of level d go to out for even d and to the scratch plane for odd d, so that
    // level 0 ends in out; the sums of level D are plane D of the table.
    double* spare = scratch;
    const auto sums_of = [&](int d) { return d % 2 == 0 ? out : spare; };
    // The table is read only, so the deepest plane is copied to where the loop expects its sums.
    // For D = 3 the sums go to spare, out, spare, out; for D = 0 this copy is the whole result.
    kernels::in_ranges(static_cast<int>(area), workers, [&](int begin, int end) {
        kernels::copydouble(table + D * area + begin, sums_of(D) + begin, end - begin);
    });
    const kernels::WorkerScratch more(
        workers, planar_rectangle_lines * static_cast<std::size_t>(std::max(nrows, ncols)));
    const int groups = kernels::row_groups(nrows);
    for (int d = D - 1; d >= 0; --d) {
        const int sr = nrows >> d, sc = ncols >> d, hr = sr / 2, hc = sc / 2;
        // Neighbouring levels differ in parity, so below and sums are never the same plane.
        const double* below = sums_of(d + 1);
        const double* own = table + d * area;
        double* sums = sums_of(d);
        // The rows of block column j rebuilt from its low-pass and high-pass children (uplo plus
        // uphi), into the plane of the sums; then each column of it in place, added to the
        // plane's own entries: (entry + uplo) + uphi.
        kernels::run_pieces(groups, workers, [&](int worker, int group) {
            double* lines = more.of(worker, scratch + area);
            double* merged = lines + static_cast<std::ptrdiff_t>(kRowGroup) * ncols;
            const int first = kRowGroup * group, count = group_rows(nrows, group);
            kernels::gather_rows(below, nrows, ncols, first, count, lines);
            for (int k = 0; k < count; ++k) {
                const double* line = lines + static_cast<std::ptrdiff_t>(k) * ncols;
                // This out is a row of the merged group and hides the function's parameter of that
                // name.
                double* out = merged + static_cast<std::ptrdiff_t>(k) * ncols;
                for (int j = 0; j < (1 << d); ++j)
                    kernels::synthesis_stage(line + low_child(j) * hc, line + high_child(j) * hc,
                                             hc, lpf, hpf, m, out + j * sc);
            }
            kernels::scatter_rows(merged, nrows, ncols, first, count, sums);
        });
        kernels::run_pieces(ncols, workers, [&](int worker, int c) {
            // The same scratch lines serve again, now as three arrays of nrows values: a copy of
            // the column, then the low-pass and high-pass parts of one block.
            double* line = more.of(worker, scratch + area);
            double* low = line + nrows;
            double* high = low + nrows;
            double* column = sums + static_cast<std::ptrdiff_t>(c) * nrows;
            const double* entries = own + static_cast<std::ptrdiff_t>(c) * nrows;
            // The column is overwritten block by block, and a block's result covers the rows of
            // its own two children, so the filters must read from this copy.
            kernels::copydouble(column, line, nrows);
            for (int i = 0; i < (1 << d); ++i) {
                kernels::uplo(line + low_child(i) * hr, hr, lpf, m, low);
                kernels::uphi(line + high_child(i) * hr, hr, hpf, m, high);
                for (int t = 0; t < sr; ++t)
                    column[i * sr + t] = (entries[i * sr + t] + low[t]) + high[t];
            }
        });
    }
}

}  // namespace packets
