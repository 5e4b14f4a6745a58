// [pruned, blocks] = best_basis(table, cost, parameter): the best basis of a wavelet packet or
// cosine packet table for an additive cost named by a string. pruned is the table with every
// entry outside the basis set to zero; blocks lists the basis as (level, block) rows.

#include "basis_search/search.h"
#include "host/arguments.h"
#include "host/result.h"
#include "host/scratch.h"

namespace {

constexpr host::Plugin kPlugin{"best_basis"};

int read_cost(const mxArray* a)
{
    char name[16];
    const int cost = mxIsChar(a) && mxGetString(a, name, sizeof name) == 0
                         ? basis_search::cost_by_name(name)
                         : -1;
    if (cost < 0) host::fail(kPlugin, host::message::basis_cost);
    return cost;
}

// The parameter of the lp and threshold costs: the first element of a real double array.
double read_parameter(int nrhs, const mxArray* prhs[], int cost)
{
    if (!basis_search::takes_parameter(cost)) return 0.0;
    if (nrhs < 3) host::fail(kPlugin, host::message::cost_parameter);
    host::require_real_double(prhs[2], kPlugin);
    if (mxGetM(prhs[2]) == 0 || mxGetN(prhs[2]) == 0)
        host::fail(kPlugin, host::message::nonempty_parameter);
    const double v = mxGetPr(prhs[2])[0];
    if (!basis_search::valid_parameter(cost, v))
        host::fail(kPlugin, cost == basis_search::lp_norm ? host::message::lp_exponent
                                                          : host::message::count_threshold);
    return v;
}

}  // namespace

void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[])
{
    if (nrhs < 2 || nrhs > 3) host::fail(kPlugin, host::message::two_or_three_inputs);
    if (nlhs > 2) host::fail(kPlugin, host::message::one_or_two_outputs);
    const host::DyadicTable t = host::dyadic_table(prhs[0], kPlugin);
    host::require_table_depth(prhs[0], t, kPlugin);
    const int cost = read_cost(prhs[1]);
    const double parameter = read_parameter(nrhs, prhs, cost);
    if (basis_search::holds_nan(mxGetPr(prhs[0]), t.n, t.D))
        host::fail(kPlugin, host::message::table_without_nan);

    const int nodes = 2 * ((1 << t.D) - 1) + 1;
    plhs[0] = host::unfilled_matrix(t.n, t.cols);
    const host::Scratch scratch(nodes, 3);
    double* costs = scratch.data();
    double* best = costs + nodes;
    double* chosen = best + nodes;

    const double* table = mxGetPr(prhs[0]);
    basis_search::block_costs(table, t.n, t.D, cost, parameter, costs);
    basis_search::choose(costs, t.D, best, chosen);
    basis_search::prune(table, t.n, t.D, chosen, mxGetPr(plhs[0]));
    if (nlhs == 2) {
        const int count = basis_search::count_blocks(chosen, t.D);
        plhs[1] = host::unfilled_matrix(count, 2);
        basis_search::list_blocks(chosen, t.n, t.D, count, mxGetPr(plhs[1]));
    }
}
