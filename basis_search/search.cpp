#include "basis_search/search.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>

namespace basis_search {

namespace {

// The scale the costs read the coefficients at: c * factor[0] * factor[1] = c / 2^e, with the
// table's largest magnitude in [2^(e-1), 2^e). Both factors are powers of two (two, since 2^-e
// alone can overflow for a table of subnormals), so the products are exact wherever they are
// normal: a table and its multiples by powers of two have the same entropy costs, to the bit, and
// no square overflows or underflows because the table is large or small. e = 0 (no scaling) for
// a table of zeros or one holding an infinity, whose NaN costs never win.
struct Scale {
    double factor[2];
    double operator()(double c) const { return c * factor[0] * factor[1]; }
};

Scale table_scale(const double* table, long count)
{
    double largest = 0.0;
    for (long k = 0; k < count; ++k) largest = std::max(largest, std::fabs(table[k]));
    int e = 0;
    if (largest > 0.0 && std::isfinite(largest)) std::frexp(largest, &e);
    return {{std::ldexp(1.0, -e / 2), std::ldexp(1.0, -e - (-e / 2))}};
}

double energy(const double* v, int length, const Scale& scale)
{
    double s = 0.0;
    for (int k = 0; k < length; ++k) {
        const double c = scale(v[k]);
        s += c * c;
    }
    return s;
}

// The cost of the `length` values v added to the sum `s` of the values before them, term by term.
double cost_of(const double* v, int length, int cost, double parameter, double signal_energy,
               const Scale& scale, double s = 0.0)
{
    switch (cost) {
        case shannon_entropy:
            if (signal_energy > 0.0) {
                for (int k = 0; k < length; ++k) {
                    const double c = scale(v[k]);
                    const double p = (c * c) / signal_energy;
                    if (p > 0.0) s -= p * std::log(p);
                }
            }
            break;
        case log_energy:
            // log c^2 as 2 log |c| where the square leaves the normal range: a coefficient far
            // below the largest still counts by its size, not as log 0.
            for (int k = 0; k < length; ++k) {
                const double c = scale(v[k]);
                if (c == 0.0) continue;
                const double square = c * c;
                s += square >= DBL_MIN ? std::log(square) : 2.0 * std::log(std::fabs(c));
            }
            break;
        case lp_norm:
            for (int k = 0; k < length; ++k) s += std::pow(std::fabs(scale(v[k])), parameter);
            break;
        case above_threshold:  // t is a magnitude of the table's own scale
            for (int k = 0; k < length; ++k)
                if (std::fabs(v[k]) > parameter) s += 1.0;
            break;
        default:
            break;
    }
    return s;
}

// The search of choose over a tree in which every node above level D has `arity` children, the
// children of node i being arity i + 1 .. arity i + arity; deepest is the first node of level D
// and nodes their count.
void choose_tree(const double* costs, long deepest, long nodes, int arity, double* best,
                 double* chosen)
{
    for (long i = deepest; i < nodes; ++i) {
        best[i] = costs[i];
        chosen[i] = 1.0;
    }
    for (long i = deepest - 1; i >= 0; --i) {
        double below = best[arity * i + 1];
        for (int c = 2; c <= arity; ++c) below += best[arity * i + c];
        // A NaN cost never wins: a NaN parent gives way to its children, NaN children to it.
        const bool keep = std::isnan(below) || costs[i] <= below;
        best[i] = keep ? costs[i] : below;
        chosen[i] = keep ? 1.0 : 0.0;
    }
    // Top down, everything under a kept block drops out: 2 marks a node below one for now.
    for (long i = 0; i < deepest; ++i) {
        if (chosen[i] != 0.0)
            for (int c = 1; c <= arity; ++c) chosen[arity * i + c] = 2.0;
    }
    for (long i = 0; i < nodes; ++i)
        if (chosen[i] == 2.0) chosen[i] = 0.0;
}

// The first node of level d of a quadtree: (4^d - 1) / 3.
long planar_first(int d) { return static_cast<long>(((std::size_t{1} << (2 * d)) - 1) / 3); }

// Block row and column of subband q of a level: the odd and the even bits of q.
int odd_bits(long q)
{
    int v = 0;
    for (int k = 0; (q >> (2 * k + 1)) != 0; ++k)
        v |= static_cast<int>((q >> (2 * k + 1)) & 1) << k;
    return v;
}
int even_bits(long q) { return odd_bits(q << 1); }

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

bool holds_nan(const double* table, int n, int D)
{
    const long count = static_cast<long>(n) * (D + 1);
    for (long k = 0; k < count; ++k)
        if (std::isnan(table[k])) return true;
    return false;
}

void block_costs(const double* table, int n, int D, int cost, double parameter, double* costs)
{
    const Scale scale = table_scale(table, static_cast<long>(n) * (D + 1));
    const double signal_energy = energy(table, n, scale);
    for (int d = 0; d <= D; ++d) {
        const int blocks = 1 << d;
        const int length = n >> d;
        for (int b = 0; b < blocks; ++b)
            costs[blocks - 1 + b] =
                cost_of(table + static_cast<long>(d) * n + static_cast<long>(b) * length, length,
                        cost, parameter, signal_energy, scale);
    }
}

void choose(const double* costs, int D, double* best, double* chosen)
{
    const long deepest = (1L << D) - 1;  // the first node of level D
    choose_tree(costs, deepest, 2 * deepest + 1, 2, best, chosen);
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

std::size_t planar_nodes(int D) { return static_cast<std::size_t>(planar_first(D + 1)); }

void planar_block_costs(const double* table, int rows, int cols, int D, int cost, double parameter,
                        double* costs)
{
    const long area = static_cast<long>(rows) * cols;
    const Scale scale = table_scale(table, area * (D + 1));
    const double signal_energy = energy(table, static_cast<int>(area), scale);
    for (int d = 0; d <= D; ++d) {
        const int sr = rows >> d, sc = cols >> d;
        const long first = planar_first(d), count = 1L << (2 * d);
        for (long q = 0; q < count; ++q) {
            const double* block = table + d * area + static_cast<long>(even_bits(q)) * sc * rows +
                                  static_cast<long>(odd_bits(q)) * sr;
            double sum = 0.0;
            for (int c = 0; c < sc; ++c)
                sum = cost_of(block + static_cast<long>(c) * rows, sr, cost, parameter,
                              signal_energy, scale, sum);
            costs[first + q] = sum;
        }
    }
}

void planar_choose(const double* costs, int D, double* best, double* chosen)
{
    choose_tree(costs, planar_first(D), planar_first(D + 1), 4, best, chosen);
}

void planar_prune(const double* table, int rows, int cols, int D, const double* chosen, double* out)
{
    const long area = static_cast<long>(rows) * cols;
    for (int d = 0; d <= D; ++d) {
        const int sr = rows >> d, sc = cols >> d;
        const long first = planar_first(d), count = 1L << (2 * d);
        for (long q = 0; q < count; ++q) {
            const long start = d * area + static_cast<long>(even_bits(q)) * sc * rows +
                               static_cast<long>(odd_bits(q)) * sr;
            const bool keep = chosen[first + q] == 1.0;
            for (int c = 0; c < sc; ++c)
                for (int r = 0; r < sr; ++r) {
                    const long at = start + static_cast<long>(c) * rows + r;
                    out[at] = keep ? table[at] : 0.0;
                }
        }
    }
}

long planar_count_blocks(const double* chosen, int D)
{
    const long nodes = planar_first(D + 1);
    long count = 0;
    for (long i = 0; i < nodes; ++i) count += chosen[i] == 1.0;
    return count;
}

void planar_list_blocks(const double* chosen, int D, long count, double* list)
{
    // Depth first, children in order: a stack of the nodes still to visit, with their levels.
    // It holds at most three siblings per level above the one visited, and the root.
    long node[3 * 32 + 1];
    int level[3 * 32 + 1];
    int top = 0;
    node[0] = 0;
    level[0] = 0;
    long k = 0;
    while (top >= 0) {
        const long i = node[top];
        const int d = level[top];
        --top;
        if (chosen[i] == 1.0) {
            const long q = i - planar_first(d);
            list[k] = d;
            list[count + k] = odd_bits(q);
            list[2 * count + k] = even_bits(q);
            ++k;
        } else if (d < D) {
            for (int c = 4; c >= 1; --c) {
                ++top;
                node[top] = 4 * i + c;
                level[top] = d + 1;
            }
        }
    }
}

}  // namespace basis_search
