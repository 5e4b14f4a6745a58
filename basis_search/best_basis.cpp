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
    host::fail("best_basis requires a cost of 'entropy', 'log_energy', 'lp' or 'threshold'");
}

// The parameter of the lp and threshold costs: the first element of a real double array.
double read_parameter(int nrhs, const mxArray* prhs[], int cost)
{
    if (cost != basis_search::lp_norm && cost != basis_search::above_threshold) return 0.0;
    if (nrhs < 3) host::fail("best_basis requires a parameter for the lp and threshold costs");
    host::require_real_double(prhs[2], "best_basis");
    if (mxGetM(prhs[2]) == 0 || mxGetN(prhs[2]) == 0) host::fail("best_basis requires a nonempty parameter");
    const double v = mxGetPr(prhs[2])[0];
    if (cost == basis_search::lp_norm && !(v > 0.0 && v < 2.0)) host::fail("best_basis requires 0 < p < 2");
    if (cost == basis_search::above_threshold && !(v >= 0.0 && std::isfinite(v)))
        host::fail("best_basis requires a finite threshold >= 0");
    return v;
}

}  // namespace

void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[])
{
    if (nrhs < 2 || nrhs > 3) host::fail("best_basis requires two or three input arguments.");
    if (nlhs > 2) host::fail("best_basis requires one or two output arguments.");
    const host::DyadicTable t =
        host::dyadic_table(prhs[0], "best_basis", "best_basis requires dyadic length");
    if (t.D > t.J) host::fail("best_basis requires D <= log_2(n)");
    if (t.D < 0) host::fail("best_basis requires D >= 0");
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
