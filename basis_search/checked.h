// Checked calls of the best-basis search: the arguments, shapes and messages of the plug-in
// best_basis (see host/checked.h). Its two results are the pruned table and the list of blocks.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "basis_search/search.h"
#include "host/checked.h"

namespace basis_search::checked {

using host::checked::ArrayView;
using host::checked::Matrix;

// A checked search: the table's shape, and the search that writes the pruned table (n x (D + 1),
// zero-filled storage) and returns the chosen blocks as a count x 2 column-major list, one row
// (level, block) per block in the order of their rows (see search.h).
struct BasisPlan {
    host::checked::DyadicTable t;
    int cost;
    double parameter;
    const double* table;

    std::size_t rows() const { return static_cast<std::size_t>(t.n); }
    std::size_t cols() const { return static_cast<std::size_t>(t.cols); }
    Matrix search(double* pruned) const
    {
        const std::size_t nodes = 2 * ((std::size_t{1} << t.D) - 1) + 1;
        host::checked::Scratch work(3 * nodes);
        double* costs = work.data();
        double* best = costs + nodes;
        double* chosen = best + nodes;
        block_costs(table, t.n, t.D, cost, parameter, costs);
        choose(costs, t.D, best, chosen);
        prune(table, t.n, t.D, chosen, pruned);
        const int count = count_blocks(chosen, t.D);
        Matrix blocks = host::checked::zeros(static_cast<std::size_t>(count), 2);
        list_blocks(chosen, t.n, t.D, count, blocks.values.data());
        return blocks;
    }
};

// table: a wavelet or cosine packet table, n = 2^J rows and D + 1 columns (0 <= D <= J); cost:
// "entropy", "log_energy", "lp" or "threshold"; parameter: p (0 < p < 2) for lp, t (finite,
// >= 0) for threshold, not read by the others.
inline BasisPlan plan_best_basis(const ArrayView& table, std::string_view cost_name,
                                 std::optional<double> parameter)
{
    const host::checked::Plugin p = "best_basis";
    const auto t = host::checked::dyadic_table(table, p);
    host::checked::require_table_depth(table, t, p);
    const int cost = cost_name.size() < 16 ? cost_by_name(std::string(cost_name).c_str()) : -1;
    if (cost < 0) host::checked::reject(p, host::message::basis_cost);
    double v = 0.0;
    if (takes_parameter(cost)) {
        if (!parameter) host::checked::reject(p, host::message::cost_parameter);
        v = *parameter;
        if (!valid_parameter(cost, v))
            host::checked::reject(
                p, cost == lp_norm ? host::message::lp_exponent : host::message::count_threshold);
    }
    if (holds_nan(table.values.data(), t.n, t.D))
        host::checked::reject(p, host::message::table_without_nan);
    return {t, cost, v, table.values.data()};
}

// The pruned table and the chosen blocks of a search.
struct BestBasis {
    Matrix pruned;
    Matrix blocks;
};
inline BestBasis best_basis(const ArrayView& table, std::string_view cost_name,
                            std::optional<double> parameter = std::nullopt)
{
    const BasisPlan plan = plan_best_basis(table, cost_name, parameter);
    BestBasis result{host::checked::zeros(plan.rows(), plan.cols()), {}};
    result.blocks = plan.search(result.pruned.values.data());
    return result;
}

}  // namespace basis_search::checked
