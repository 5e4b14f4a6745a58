// Checked calls of the best-basis search: the plug-in best_basis through its plan (see
// host/checked.h). Its two results are the pruned table and the list of blocks.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "basis_search/plans.h"
#include "host/checked.h"

namespace basis_search::checked {

using host::checked::ArrayView;
using host::checked::Matrix;

// The pruned table and the chosen blocks of a search.
struct BestBasis {
    Matrix pruned;
    Matrix blocks;
};

// table: a wavelet or cosine packet table, or a two-dimensional one (a rectangle's with its
// pages, whose pruned table keeps them); cost: "entropy", "log_energy", "lp" or "threshold";
// parameter: p for lp, t for threshold, not read by the others.
inline BestBasis best_basis(const ArrayView& table, std::string_view cost,
                            std::optional<double> parameter = std::nullopt)
{
    std::vector<host::plan::Input> in = {host::checked::input(table), host::checked::input(cost)};
    if (parameter) in.push_back(host::plan::Input::scalar(*parameter));
    const host::plan::Plan plan = plan_best_basis({in, 2});
    BestBasis result{host::checked::evaluate(plan), {}};
    result.pruned.pages = table.pages;
    result.blocks = std::move(*plan.more[0]);
    return result;
}

}  // namespace basis_search::checked
