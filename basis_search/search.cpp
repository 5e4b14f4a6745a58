/*
 * Finds the cheapest set of blocks that covers every row of a packet table once. The costs of all
 * blocks go into an array laid out as a binary tree, choose turns them into flags of 1 and 0, and
 * prune, count_blocks and list_blocks read those flags. The calls therefore run in that order, and
 * the count must be known before the list is written, since it is also the offset of the list's
 * second column.
 */
#include "basis_search/search.h"

#include <cmath>
#include <cstring>

namespace basis_search {

namespace {

double energy(const double* v, int length)
{
    double s = 0.0;
    for (int k = 0; k < length; ++k) s += v[k] * v[k];
    return s;
}

double cost_of(const double* c, int length, int cost, double parameter, double signal_energy)
{
    double s = 0.0;
    switch (cost) {
        case shannon_entropy:
            // A signal of zero energy would divide by zero here, so every block then costs 0.
            if (signal_energy > 0.0) {
                for (int k = 0; k < length; ++k) {
                    const double p = (c[k] * c[k]) / signal_energy;
                    // The test keeps log(0) out, for zero coefficients and for squares that
                    // underflow. With energy 25, the block (3, 4) has p = 0.36 and 0.64 and costs
                    // about 0.653.
                    if (p > 0.0) s -= p * std::log(p);
                }
            }
            break;
        case log_energy:
            for (int k = 0; k < length; ++k)
                if (c[k] != 0.0) s += std::log(c[k] * c[k]);
            break;
        case lp_norm:
            for (int k = 0; k < length; ++k) s += std::pow(std::fabs(c[k]), parameter);
            break;
        case above_threshold:
            for (int k = 0; k < length; ++k)
                if (std::fabs(c[k]) > parameter) s += 1.0;
            break;
        default:
            break;
    }
    return s;
}

}  // namespace

int cost_by_name(const char* name)
{
    static const struct {
        const char* name;
        int cost;
    } kNames[] = {{"entropy", shannon_entropy},
                  {"log_energy", log_energy},
                  {"lp", lp_norm},
                  {"threshold", above_threshold}};
    for (const auto& c : kNames)
        if (std::strcmp(name, c.name) == 0) return c.cost;
    return -1;
}

bool takes_parameter(int cost) { return cost == lp_norm || cost == above_threshold; }

bool valid_parameter(int cost, double v)
{
    if (cost == lp_norm) return v > 0.0 && v < 2.0;
    if (cost == above_threshold) return v >= 0.0 && std::isfinite(v);
    return true;
}

void block_costs(const double* table, int n, int D, int cost, double parameter, double* costs)
{
    // Blocks of every level are divided by the same energy, that of column 0, so a parent's cost
    // can be compared with the sum of its children's.
    const double signal_energy = energy(table, n);
    for (int d = 0; d <= D; ++d) {
        const int blocks = 1 << d;
        const int length = n >> d;
        // With n = 8, block 1 of column 2 has length 2, is node 3 + 1 = 4 and starts at entry 16 +
        // 2 = 18.
        for (int b = 0; b < blocks; ++b)
            costs[blocks - 1 + b] =
                cost_of(table + static_cast<long>(d) * n + static_cast<long>(b) * length, length,
                        cost, parameter, signal_energy);
    }
}

void choose(const double* costs, int D, double* best, double* chosen)
{
    const int deepest = (1 << D) - 1;  // the first node of level D
    const int nodes = 2 * deepest + 1;
    for (int i = deepest; i < nodes; ++i) {
        best[i] = costs[i];
        chosen[i] = 1.0;
    }
    // Children have larger indices than their parent, so counting down finds both best values
    // already final.
    for (int i = deepest - 1; i >= 0; --i) {
        const double below = best[2 * i + 1] + best[2 * i + 2];
        // A NaN cost never wins: a NaN parent gives way to its children, NaN children to it.
        const bool keep = std::isnan(below) || costs[i] <= below;
        best[i] = keep ? costs[i] : below;
        chosen[i] = keep ? 1.0 : 0.0;
    }
    // Top down, everything under a kept block drops out: 2 marks a node below one for now.
    for (int i = 0; i < deepest; ++i) {
        // Going upwards through the indices lets a mark of 2, being nonzero, pass on to the next
        // level. With D = 2 and the root kept, nodes 1 and 2 become 2, then nodes 3 to 6 do, even
        // those that were 1.
        if (chosen[i] != 0.0) chosen[2 * i + 1] = chosen[2 * i + 2] = 2.0;
    }
    for (int i = 0; i < nodes; ++i)
        if (chosen[i] == 2.0) chosen[i] = 0.0;
}

void prune(const double* table, int n, int D, const double* chosen, double* out)
{
    for (int d = 0; d <= D; ++d) {
        const int blocks = 1 << d;
        const int length = n >> d;
        for (int b = 0; b < blocks; ++b) {
            const long start = static_cast<long>(d) * n + static_cast<long>(b) * length;
            const bool keep = chosen[blocks - 1 + b] == 1.0;
            for (int k = 0; k < length; ++k) out[start + k] = keep ? table[start + k] : 0.0;
        }
    }
}

int count_blocks(const double* chosen, int D)
{
    const int nodes = 2 * ((1 << D) - 1) + 1;
    int count = 0;
    for (int i = 0; i < nodes; ++i) count += chosen[i] == 1.0;
    return count;
}

void list_blocks(const double* chosen, int n, int D, int count, double* list)
{
    // Walk the rows: the chosen block that starts at row r is the only one covering it.
    int r = 0;
    // With n = 8 and nodes 1, 5 and 6 chosen, r goes 0, 4, 6 and the rows are (1, 0), (2, 2), (2,
    // 3). After the last block r equals n, so a count larger than the number of chosen blocks
    // would index past the tree.
    for (int k = 0; k < count; ++k) {
        for (int d = 0; d <= D; ++d) {
            const int length = n >> d;
            const int b = r / length;
            if (chosen[(1 << d) - 1 + b] == 1.0) {
                list[k] = d;
                list[count + k] = b;
                r += length;
                break;
            }
        }
    }
}

}  // namespace basis_search
