// [pruned, blocks] = best_basis(table, cost, parameter): the best basis of a wavelet packet or
// cosine packet table for an additive cost named by a string. pruned is the table with every
// entry outside the basis set to zero; blocks lists the basis as (level, block) rows.

#include <cmath>
#include <cstring>

#include "basis_search/search.h"
#include "host/arguments.h"

namespace {

struct CostName {
    const char* name;
    int cost;
};
constexpr CostName kCosts[] = {{"entropy", basis_search::shannon_entropy},
                               {"log_energy", basis_search::log_energy},
                               {"lp", basis_search::lp_norm},
                               {"threshold", basis_search::above_threshold}};

int read_cost(const mxArray* a)
{
    char name[16];
    if (mxIsChar(a) && mxGetString(a, name, sizeof name) == 0) {
        for (const CostName& c : kCosts)
            if (std::strcmp(name, c.name) == 0) return c.cost;
    }
    host::fail("best_basis", host::message::cost_name);
}

// The parameter of the lp and threshold costs: the first element of a real double array.
double read_parameter(int nrhs, const mxArray* prhs[], int cost)
{
    if (cost != basis_search::lp_norm && cost != basis_search::above_threshold) return 0.0;
    const host::Plugin p = "best_basis";
    if (nrhs < 3) host::fail(p, host::message::cost_parameter);
    host::require_real_double(prhs[2], p);
    if (host::element_count(prhs[2]) == 0) host::fail(p, host::message::nonempty_parameter);
    const double v = mxGetPr(prhs[2])[0];
    if (cost == basis_search::lp_norm && !(v > 0.0 && v < 2.0)) host::fail(p, host::message::lp_exponent);
    if (cost == basis_search::above_threshold && !(v >= 0.0 && std::isfinite(v)))
        host::fail(p, host::message::threshold_value);
    return v;
}

}  // namespace

void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[])
{
    const host::Plugin p = "best_basis";
    if (nrhs < 2 || nrhs > 3) host::fail(p, host::message::two_or_three_inputs);
    if (nlhs > 2) host::fail(p, host::message::one_or_two_outputs);
    const host::DyadicTable t = host::dyadic_table(prhs[0], p);
    host::require_table_depth(prhs[0], t, p);
    const int cost = read_cost(prhs[1]);
    const double parameter = read_parameter(nrhs, prhs, cost);

    const int nodes = 2 * ((1 << t.D) - 1) + 1;
    plhs[0] = mxCreateDoubleMatrix_700(t.n, t.cols, mxREAL);
    mxArray* scratch = mxCreateDoubleMatrix_700(nodes, 3, mxREAL);
    double* costs = mxGetPr(scratch);
    double* best = costs + nodes;
    double* chosen = best + nodes;

    const double* table = mxGetPr(prhs[0]);
    basis_search::block_costs(table, t.n, t.D, cost, parameter, costs);
    basis_search::choose(costs, t.D, best, chosen);
    basis_search::prune(table, t.n, t.D, chosen, mxGetPr(plhs[0]));
    if (nlhs == 2) {
        const int count = basis_search::count_blocks(chosen, t.D);
        plhs[1] = mxCreateDoubleMatrix_700(count, 2, mxREAL);
        basis_search::list_blocks(chosen, t.n, t.D, count, mxGetPr(plhs[1]));
    }

    mxDestroyArray(scratch);
}
