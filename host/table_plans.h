// The run of a plan that the translation-invariant and the wavelet packet tables share, of
// signals and of images: their drivers take the same arguments, an analysis
// (x, n, D, g, h, m, table, scratch) and a synthesis (out, n, D, g, h, m, table, scratch), with
// g = mirrorfilt(h).
#pragma once

#include <cstddef>
#include <functional>
#include <utility>

#include "host/plan.h"
#include "kernels/filters.h"

namespace host::plan {

// Runs run(g, work) with g = mirrorfilt(h) and `size` doubles of work, both pooled scratch.
template <class Run>
void with_mirror(Filter h, std::size_t size, const Run& run)
{
    const Scratch work(size);
    const Scratch g(h.m);
    kernels::mirrorfilt(h.taps, g.data(), h.m);
    run(g.data(), work.data());
}

using TableDriver = void (*)(const double*, int, int, const double*, const double*, int, double*,
                             double*);
using TableSynthesis = void (*)(double*, int, int, const double*, const double*, int, const double*,
                                double*);

// The analysis of x (n values) into a table of depth D: scratch(n) doubles of scratch.
inline std::function<void(double*)> table_analysis(const double* x, int n, int D, Filter h,
                                                   std::size_t (*scratch)(int n),
                                                   TableDriver driver)
{
    return [=](double* table) {
        with_mirror(h, scratch(n), [&](const double* g, double* work) {
            driver(x, n, D, g, h.taps, h.m, table, work);
        });
    };
}

// The synthesis of a table of n rows and depth D into out (n values).
inline std::function<void(double*)> table_synthesis(const double* table, int n, int D, Filter h,
                                                    std::size_t (*scratch)(int n),
                                                    TableSynthesis driver)
{
    return [=](double* out) {
        with_mirror(h, scratch(n), [&](const double* g, double* work) {
            driver(out, n, D, g, h.taps, h.m, table, work);
        });
    };
}

// The same of a rectangular image's table, nrows x ncols a plane: scratch(nrows, ncols) doubles.
using RectangleDriver = void (*)(const double*, int, int, int, const double*, const double*, int,
                                 double*, double*);
using RectangleSynthesis = void (*)(double*, int, int, int, const double*, const double*, int,
                                    const double*, double*);
inline std::function<void(double*)> rectangle_analysis(const double* x, int nrows, int ncols, int D,
                                                       Filter h, std::size_t (*scratch)(int, int),
                                                       RectangleDriver driver)
{
    return [=](double* table) {
        with_mirror(h, scratch(nrows, ncols), [&](const double* g, double* work) {
            driver(x, nrows, ncols, D, g, h.taps, h.m, table, work);
        });
    };
}
inline std::function<void(double*)> rectangle_synthesis(const double* table, int nrows, int ncols,
                                                        int D, Filter h,
                                                        std::size_t (*scratch)(int, int),
                                                        RectangleSynthesis driver)
{
    return [=](double* out) {
        with_mirror(h, scratch(nrows, ncols), [&](const double* g, double* work) {
            driver(out, nrows, ncols, D, g, h.taps, h.m, table, work);
        });
    };
}

// The plan of a rectangle's table, rows x cols x planes with one plane a page (paged even with
// one plane), that run writes.
inline Plan rectangle_table_plan(const Plugin& p, int rows, int cols, std::size_t planes,
                                 std::function<void(double*)> run)
{
    Plan plan{p, static_cast<std::size_t>(rows), static_cast<std::size_t>(cols) * planes, false,
              std::move(run)};
    plan.pages = planes;
    plan.paged = true;
    return plan;
}

// A rectangle's planar table of rows x cols x planes as a host passed it (Input::pages): real
// double with dyadic sides (else the `shape` message), and 1 + per_level D planes (1 a level for
// packet tables, 3 for translation-invariant ones); require_rectangle_depth then bounds D by the
// shorter side.
struct RectangleTable {
    rules::PlanarTable table;
    int D;
};
inline RectangleTable rectangle_table(const Input& t, const Plugin& p, const Message& shape,
                                      int per_level)
{
    require_real_double(t, p);
    const rules::PlanarTable r = take(p, rules::planar_pages(t.rows, t.cols, t.pages, shape));
    if ((r.planes - 1) % per_level != 0) reject(p, rules::shape_refusal(shape, t.rows, t.cols));
    return {r, (r.planes - 1) / per_level};
}
inline void require_rectangle_depth(const RectangleTable& r, const Input& t, const Plugin& p)
{
    if (r.D > r.table.J)
        reject(p, rules::shape_refusal(message::rectangle_depth_high, t.rows, t.cols));
}

// (table, h): n rows (a power of two) and D + 1 columns, 0 <= D <= J; the result is a 1 x n row.
inline Plan plan_table_synthesis(const Call& call, const Plugin& p, std::size_t (*scratch)(int n),
                                 TableSynthesis driver)
{
    require_counts(call, p, 2, message::two_inputs);
    const auto& in = call.inputs;
    const DyadicTable t = dyadic_table(in[0], p);
    const Filter h = filter(in[1], p);
    require_table_depth(in[0], t, p);
    return {p, 1, static_cast<std::size_t>(t.n), false,
            table_synthesis(in[0].values, t.n, t.D, h, scratch, driver)};
}

// (table, h) of a rectangle: rows x cols x (1 + per_level D) (Input::pages), checked with the
// table's message shape, 0 <= D <= log2 of the shorter side; the result is the rows x cols image.
// A matrix, a square table as an n x n x planes array, or a call of another count goes to square,
// the plan of the table's matrix form.
inline Plan plan_rectangle_synthesis(const Call& call, const Plugin& p, Maker square,
                                     const Message& shape, int per_level,
                                     std::size_t (*scratch)(int, int), RectangleSynthesis driver)
{
    const auto& in = call.inputs;
    if (in.size() != 2 || (in[0].pages == 1 && !in[0].paged) ||
        in[0].cols == in[0].rows * in[0].pages)
        return square(call);
    require_counts(call, p, 2, message::two_inputs);
    const RectangleTable t = rectangle_table(in[0], p, shape, per_level);
    const Filter h = filter(in[1], p);
    require_rectangle_depth(t, in[0], p);
    return {p, static_cast<std::size_t>(t.table.rows), static_cast<std::size_t>(t.table.cols),
            false,
            rectangle_synthesis(in[0].values, t.table.rows, t.table.cols, t.D, h, scratch, driver)};
}

}  // namespace host::plan
