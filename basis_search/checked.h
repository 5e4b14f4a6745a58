// Checked calls of the best-basis search: the arguments, shapes and messages of the plug-in
// best_basis (see host/checked.h).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "basis_search/search.h"
#include "host/checked.h"
#include "host/messages.h"

namespace basis_search::checked {

using host::checked::ArrayView;
using host::checked::Matrix;
using host::checked::Plan;

// The pruned table and the chosen blocks of a search: blocks is count x 2, column-major, one
// row (level, block) per chosen block in the order of their rows (see search.h).
struct BestBasis {
    Matrix pruned;
    Matrix blocks;
};

// table: a wavelet or cosine packet table, n = 2^J rows and D + 1 columns (0 <= D <= J); cost:
// "entropy", "log_energy", "lp" or "threshold"; parameter: p (0 < p < 2) for lp, t (finite,
// >= 0) for threshold, not read by the others.
inline BestBasis best_basis(const ArrayView& table, std::string_view cost_name,
                            std::optional<double> parameter = std::nullopt)
{
    const char* plugin = "best_basis";
    const auto refuse = [&](const host::Message& m) { host::checked::reject(host::message_text(m, plugin)); };
    const auto t = host::checked::dyadic_table(table, plugin, "best_basis requires dyadic length");
    if (t.D > t.J) refuse(host::message::depth_high);
    if (t.D < 0) refuse(host::message::depth_low);
    const int cost = cost_name.size() < 16 ? cost_by_name(std::string(cost_name).c_str()) : -1;
    if (cost < 0)
        refuse(host::message::basis_cost);
    double p = 0.0;
    if (takes_parameter(cost)) {
        if (!parameter) refuse(host::message::cost_parameter);
        p = *parameter;
        if (!valid_parameter(cost, p))
            refuse(cost == lp_norm ? host::message::lp_exponent : host::message::count_threshold);
    }

    const std::size_t nodes = 2 * ((std::size_t{1} << t.D) - 1) + 1;
    std::vector<double> work = host::checked::scratch(3 * nodes);
    double* costs = work.data();
    double* best = costs + nodes;
    double* chosen = best + nodes;
    const double* in = table.values.data();
    BestBasis result{host::checked::zeros(t.n, t.cols), {}};
    block_costs(in, t.n, t.D, cost, p, costs);
    choose(costs, t.D, best, chosen);
    prune(in, t.n, t.D, chosen, result.pruned.values.data());
    const int count = count_blocks(chosen, t.D);
    result.blocks = host::checked::zeros(count, 2);
    list_blocks(chosen, t.n, t.D, count, result.blocks.values.data());
    return result;
}

}  // namespace basis_search::checked
