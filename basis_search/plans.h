// The plan of the best_basis plug-in (host/plan.h). Every host calls it.
#pragma once

#include <cmath>
#include <cstddef>
#include <memory>
#include <string>

#include "basis_search/search.h"
#include "host/plan.h"
#include "host/table_plans.h"

namespace basis_search {

// The search over a two-dimensional table of rows x cols planes, D + 1 of them: pruned as the
// table, blocks the count x 3 list.
inline void planar_search(const double* table, int rows, int cols, int D, int cost,
                          double parameter, double* pruned, host::plan::Matrix& blocks)
{
    const std::size_t nodes = planar_nodes(D);
    const host::plan::Scratch scratch(3 * nodes);
    double* costs = scratch.data();
    double* best = costs + nodes;
    double* chosen = best + nodes;
    planar_block_costs(table, rows, cols, D, cost, parameter, costs);
    planar_choose(costs, D, best, chosen);
    planar_prune(table, rows, cols, D, chosen, pruned);
    const long count = planar_count_blocks(chosen, D);
    blocks.rows = static_cast<std::size_t>(count);
    blocks.cols = 3;
    blocks.values.assign(3 * blocks.rows, 0.0);
    planar_list_blocks(chosen, D, count, blocks.values.data());
}

// A cost by name, and its parameter when it takes one.
struct NamedCost {
    int cost;
    double parameter;
};
inline NamedCost read_cost(const host::plan::Call& call, const host::plan::Plugin& p)
{
    namespace hp = host::plan;
    const auto& in = call.inputs;
    // A cost that is no text, or a text too long for any cost's name, names no cost.
    const int cost = in[1].kind == hp::Input::Kind::text && in[1].text.size() < 16
                         ? cost_by_name(in[1].text.c_str())
                         : -1;
    if (cost < 0) hp::reject(p, host::message::basis_cost);
    double parameter = 0.0;
    if (takes_parameter(cost)) {
        if (in.size() < 3) hp::reject(p, host::message::cost_parameter);
        hp::require_real_double(in[2], p);
        if (in[2].rows == 0 || in[2].cols == 0) hp::reject(p, host::message::nonempty_parameter);
        parameter = in[2].values[0];
        if (!valid_parameter(cost, parameter))
            hp::reject(
                p, cost == lp_norm ? host::message::lp_exponent : host::message::count_threshold);
    }
    return {cost, parameter};
}

// best_basis of a rectangle's two-dimensional table, rows x cols x (D + 1) (R != C, both powers
// of two, D up to log2 of the shorter side): the quadtree search, the result of the table's
// shape.
inline host::plan::Plan plan_rectangle_basis(const host::plan::Call& call)
{
    namespace hp = host::plan;
    const hp::Plugin p = "best_basis";
    const auto& in = call.inputs;
    const hp::RectangleTable r = hp::rectangle_table(in[0], p, host::message::rectangle_table, 1);
    hp::require_rectangle_depth(r, in[0], p);
    const host::rules::PlanarTable t = r.table;
    const int D = r.D;
    const NamedCost c = read_cost(call, p);
    const double* table = in[0].values;
    for (std::size_t k = 0; k < in[0].count(); ++k)
        if (std::isnan(table[k])) hp::reject(p, host::message::table_without_nan);
    auto blocks = std::make_shared<hp::Matrix>();
    hp::Plan plan{p, in[0].rows, in[0].cols, false, [=](double* pruned) {
                      planar_search(table, t.rows, t.cols, D, c.cost, c.parameter, pruned, *blocks);
                  }};
    plan.more = {blocks};
    plan.dimensions_of = 0;
    return plan;
}

// best_basis(table, cost, parameter): a 1-D wavelet or cosine packet table, n = 2^J rows and
// D + 1 columns (0 <= D <= J), or a two-dimensional table of planar_packet_decompose, n rows and
// n (D + 1) columns, told apart by host::rules::reads_as_planar_table; cost "entropy",
// "log_energy", "lp" or "threshold"; parameter p (0 < p < 2) for lp, t (finite, >= 0) for
// threshold, not read by the others. The result is the table with every entry outside the basis
// set to zero; the second, the chosen blocks, one row per block: (level, block) of a 1-D table in
// the order of their rows, (level, block row, block column) of a 2-D table in the order of a
// depth-first walk (see search.h).
inline host::plan::Plan plan_best_basis(const host::plan::Call& call)
{
    namespace hp = host::plan;
    const hp::Plugin p = "best_basis";
    const auto& in = call.inputs;
    if (in.size() < 2 || in.size() > 3) hp::reject(p, host::message::two_or_three_inputs);
    if (call.outputs > 2) hp::reject(p, host::message::one_or_two_outputs);
    if ((in[0].pages > 1 || in[0].paged) && in[0].cols != in[0].rows * in[0].pages)
        return plan_rectangle_basis(call);
    const hp::DyadicTable t = hp::dyadic_table(in[0], p);
    const bool planar = host::rules::reads_as_planar_table(in[0].rows, in[0].cols);
    if (!planar) hp::require_table_depth(in[0], t, p);
    const NamedCost c = read_cost(call, p);
    const int cost = c.cost;
    const double parameter = c.parameter;
    // Both kinds hold n (D + 1) values in the columns dyadic_table counts.
    if (holds_nan(in[0].values, t.n, t.D)) hp::reject(p, host::message::table_without_nan);
    const double* table = in[0].values;
    auto blocks = std::make_shared<hp::Matrix>();
    hp::Plan plan{p, static_cast<std::size_t>(t.n), static_cast<std::size_t>(t.cols), false,
                  [=](double* pruned) {
                      if (planar) {
                          planar_search(table, t.n, t.n, t.cols / t.n - 1, cost, parameter, pruned,
                                        *blocks);
                          return;
                      }
                      const std::size_t nodes = 2 * ((std::size_t{1} << t.D) - 1) + 1;
                      const hp::Scratch scratch(3 * nodes);
                      double* costs = scratch.data();
                      double* best = costs + nodes;
                      double* chosen = best + nodes;
                      block_costs(table, t.n, t.D, cost, parameter, costs);
                      choose(costs, t.D, best, chosen);
                      prune(table, t.n, t.D, chosen, pruned);
                      const int count = count_blocks(chosen, t.D);
                      blocks->rows = static_cast<std::size_t>(count);
                      blocks->cols = 2;
                      blocks->values.assign(2 * blocks->rows, 0.0);
                      list_blocks(chosen, t.n, t.D, count, blocks->values.data());
                  }};
    plan.more = {blocks};
    plan.dimensions_of = 0;  // an n x n x (D + 1) table keeps its shape
    return plan;
}

}  // namespace basis_search
