// Checked calls of the best-basis search: the arguments, shapes and messages of the plug-in
// best_basis (see host/checked.h). Its two results are the pruned table and the list of blocks.
#pragma once

#include <cmath>
#include <optional>
#include <string_view>

#include "basis_search/search.h"
#include "host/checked.h"

namespace basis_search::checked {

using host::checked::ArrayView;
using host::checked::Matrix;

// A checked search: the table's shape, and the search that writes the pruned table (n x (D + 1),
// zero-filled storage) and returns the blocks as a count x 2 (level, block) list.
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
        std::vector<double> work = host::checked::scratch(3 * nodes);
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

// table: n = 2^J rows and D + 1 columns (0 <= D <= J) from packet_decompose or
// cospacket_decompose; cost "entropy", "log_energy", "lp" (parameter 0 < p < 2) or "threshold"
// (parameter t >= 0, finite). The parameter is read by "lp" and "threshold" only.
inline BasisPlan plan_best_basis(const ArrayView& table, std::string_view cost,
                                 std::optional<double> parameter)
{
    const auto t = host::checked::dyadic_table(table, "best_basis", "best_basis requires dyadic length");
    if (t.D > t.J) host::checked::reject("best_basis requires D <= log_2(n)");
    if (t.D < 0) host::checked::reject("best_basis requires D >= 0");
    int c = -1;
    if (cost == "entropy") c = shannon_entropy;
    if (cost == "log_energy") c = log_energy;
    if (cost == "lp") c = lp_norm;
    if (cost == "threshold") c = above_threshold;
    if (c < 0)
        host::checked::reject("best_basis requires a cost of 'entropy', 'log_energy', 'lp' or 'threshold'");
    double v = 0.0;
    if (c == lp_norm || c == above_threshold) {
        if (!parameter) host::checked::reject("best_basis requires a parameter for the lp and threshold costs");
        v = *parameter;
        if (c == lp_norm && !(v > 0.0 && v < 2.0)) host::checked::reject("best_basis requires 0 < p < 2");
        if (c == above_threshold && !(v >= 0.0 && std::isfinite(v)))
            host::checked::reject("best_basis requires a finite threshold >= 0");
    }
    return {t, c, v, table.values.data()};
}

struct BestBasis {
    Matrix pruned;
    Matrix blocks;
};
inline BestBasis best_basis(const ArrayView& table, std::string_view cost,
                            std::optional<double> parameter = std::nullopt)
{
    const BasisPlan plan = plan_best_basis(table, cost, parameter);
    BestBasis result{host::checked::zeros(plan.rows(), plan.cols()), {}};
    result.blocks = plan.search(result.pruned.values.data());
    return result;
}

}  // namespace basis_search::checked
