// best_basis through our host, on wavelet packet and cosine packet tables: the chosen blocks tile
// the rows once, their cost is the least over every basis of the tree, the pruned table rebuilds
// the signal, ties keep the parent, a tone and a spike train pick the bases they should, and
// malformed calls are rejected.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "basis_search/search.h"
#include "host/inprocess_host.h"
#include "tests/basis_search/cost_cases.h"
#include "tests/support/packet_bases.h"
#include "tests/support/rejections.h"
#include "tests/support/testing.h"

namespace {

using cost_cases::Cost;
using cost_cases::kCosts;
using cost_cases::kCostSum;
using host::Array;
using testing_support::bases;
using testing_support::Basis;
using testing_support::expect_rejections;
using testing_support::Near;
using testing_support::orthonormal_filter;
using testing_support::random_signal;
using testing_support::Rejection;
using Vector = std::vector<double>;

// Round trips of orthonormal tables lose a few ulps per level.
constexpr double kRoundTrip = 1e-12;

// The two kinds of table, both of depth D: a wavelet packet table with daub8 and a cosine packet
// table.
enum class Table { wavelet, cosine };
const char* table_name(Table t)
{
    return t == Table::wavelet ? "wavelet packets" : "cosine packets";
}

Array analyse(Table kind, const Vector& x, int D)
{
    if (kind == Table::wavelet)
        return host::call("packet_decompose", {Array::row(x), Array::scalar(D),
                                               Array::column(orthonormal_filter("daub8"))});
    return host::call("cospacket_decompose", {Array::row(x), Array::scalar(D), Array::zeros(0, 0)});
}

Vector synthesise(Table kind, const Array& table)
{
    if (kind == Table::wavelet)
        return host::call("packet_reconstruct", {table, Array::column(orthonormal_filter("daub8"))})
            .values();
    return host::call("cospacket_reconstruct", {table}).values();
}

struct Search {
    Array pruned;
    std::vector<std::pair<int, int>> blocks;  // (level, block) in list order
};

Search search(const Array& table, const Cost& cost)
{
    std::vector<Array> inputs = {table, Array::text(cost.name)};
    if (!std::isnan(cost.parameter)) inputs.push_back(Array::scalar(cost.parameter));
    const std::vector<const mxArray*> pointers(inputs.begin(), inputs.end());
    std::vector<Array> out = host::call_outputs("best_basis", pointers, 2);
    EXPECT_EQ(host::arrays_left_behind(), 0);
    EXPECT_EQ(out.size(), 2u);
    EXPECT_EQ(out[1].cols(), 2u);
    Search s{out[0], {}};
    const std::size_t count = out[1].rows();
    for (std::size_t k = 0; k < count; ++k)
        s.blocks.emplace_back(static_cast<int>(out[1].data()[k]),
                              static_cast<int>(out[1].data()[count + k]));
    return s;
}

// The cost of one block straight from its definition, in long double: the coefficients divided
// by 2^e, the power of two just above the table's largest magnitude (the threshold reads them as
// they are).
double block_cost(const Vector& table, int n, int d, int b, const Cost& cost)
{
    long double largest = 0;
    for (double v : table) largest = std::max(largest, static_cast<long double>(std::fabs(v)));
    int e = 0;
    if (largest > 0) std::frexp(largest, &e);
    const long double unit = std::ldexp(1.0L, e);
    long double energy = 0;
    for (int r = 0; r < n; ++r) energy += table[r] / unit * (table[r] / unit);
    const int w = n >> d;
    long double s = 0;
    for (int r = b * w; r < (b + 1) * w; ++r) {
        const long double c = table[d * n + r] / unit;
        const std::string name = cost.name;
        if (name == "entropy" && c != 0) s -= c * c / energy * std::log(c * c / energy);
        if (name == "log_energy" && c != 0) s += std::log(c * c);
        if (name == "lp") s += std::pow(std::fabs(c), static_cast<long double>(cost.parameter));
        if (name == "threshold") s += std::fabs(c * unit) > cost.parameter;
    }
    return static_cast<double>(s);
}

double basis_cost(const Vector& table, int n, const Basis& basis, const Cost& cost)
{
    double s = 0;
    for (auto [d, b] : basis) s += block_cost(table, n, d, b, cost);
    return s;
}

// The rows each listed block covers, in list order, must run 0 .. n - 1 once.
void expect_tiling(const std::vector<std::pair<int, int>>& blocks, int n)
{
    int next = 0;
    for (auto [d, b] : blocks) {
        EXPECT_EQ(b * (n >> d), next) << "block (" << d << ", " << b << ") out of place";
        next = (b + 1) * (n >> d);
    }
    EXPECT_EQ(next, n);
}

// The signals the search is run on: noise, a tone with noise, a step, and spikes.
std::vector<Vector> signals(int n)
{
    std::vector<Vector> all;
    all.push_back(random_signal(n, 11));
    Vector tone = random_signal(n, 12);
    for (int k = 0; k < n; ++k) tone[k] = 0.1 * tone[k] + std::cos(2 * M_PI * 0.3 * k);
    all.push_back(tone);
    Vector step(n, 1.0);
    for (int k = n / 3; k < n; ++k) step[k] = -2.0;
    all.push_back(step);
    Vector spikes(n, 0.0);
    spikes[1] = 3.0;
    spikes[n / 2 + 1] = -1.0;
    all.push_back(spikes);
    return all;
}

// The search against every basis of a depth-3 tree, for both tables and every cost: the chosen
// blocks tile the rows, no basis costs less, the pruned table holds exactly the chosen blocks, and
// it rebuilds the signal.
TEST(Search, LeastCostOfEveryBasisOfDepthThree)
{
    const std::vector<Basis> all = bases(0, 0, 3);
    ASSERT_EQ(all.size(), 26u);
    for (Table kind : {Table::wavelet, Table::cosine}) {
        for (int n : {8, 64}) {
            const std::vector<Vector> xs = signals(n);
            for (std::size_t i = 0; i < xs.size(); ++i) {
                const Array table = analyse(kind, xs[i], 3);
                const Vector t = table.values();
                for (const Cost& cost : kCosts) {
                    SCOPED_TRACE(std::string(table_name(kind)) + " n=" + std::to_string(n) +
                                 " signal " + std::to_string(i) + " cost " + cost.name + " " +
                                 std::to_string(cost.parameter));
                    const Search s = search(table, cost);
                    expect_tiling(s.blocks, n);
                    const Basis chosen(s.blocks.begin(), s.blocks.end());
                    const double found = basis_cost(t, n, chosen, cost);
                    double least = std::numeric_limits<double>::infinity();
                    for (const Basis& basis : all)
                        least = std::min(least, basis_cost(t, n, basis, cost));
                    EXPECT_LE(found, least + kCostSum * std::max(1.0, std::fabs(least)));

                    Vector expected(t.size(), 0.0);
                    for (auto [d, b] : chosen)
                        for (int r = b * (n >> d); r < (b + 1) * (n >> d); ++r)
                            expected[d * n + r] = t[d * n + r];
                    EXPECT_EQ(s.pruned.rows(), table.rows());
                    EXPECT_EQ(s.pruned.values(), expected);
                    EXPECT_TRUE(Near(synthesise(kind, s.pruned), xs[i], kRoundTrip));
                }
            }
        }
    }
}

// Equal costs keep the parent: a threshold above every coefficient costs 0 everywhere, so the
// whole signal is one block; so is a zero signal under every cost.
TEST(Search, TiesKeepTheParent)
{
    const std::vector<std::pair<int, int>> root = {{0, 0}};
    for (Table kind : {Table::wavelet, Table::cosine}) {
        SCOPED_TRACE(table_name(kind));
        EXPECT_EQ(search(analyse(kind, random_signal(32, 5), 4), {"threshold", 10.0}).blocks, root);
        for (const Cost& cost : kCosts) {
            SCOPED_TRACE(cost.name);
            EXPECT_EQ(search(analyse(kind, Vector(32, 0.0), 4), cost).blocks, root);
        }
    }
}

// A table and its multiples choose the same basis under every cost read at the table's scale,
// far into the range where the squares of the coefficients overflow or underflow (as long as the
// multiple itself stays a normal number: below, the table loses its small entries and is another
// table). (The threshold compares the table's own values with t, so it is left out.)
TEST(Search, EveryScaleOfATableChoosesTheSameBasis)
{
    const double kScales[] = {1e154, 1e200, 1e300, 1e-160, 1e-165, 1e-280, 0x1p-900, 3.0};
    for (Table kind : {Table::wavelet, Table::cosine}) {
        const std::vector<Vector> xs = signals(64);
        for (std::size_t i = 0; i < xs.size(); ++i) {
            const Array table = analyse(kind, xs[i], 4);
            for (const Cost& cost : kCosts) {
                if (std::string(cost.name) == "threshold") continue;
                const auto chosen = search(table, cost).blocks;
                for (double scale : kScales) {
                    SCOPED_TRACE(std::string(table_name(kind)) + " signal " + std::to_string(i) +
                                 " cost " + cost.name + " " + std::to_string(cost.parameter) +
                                 " scale " + testing::PrintToString(scale));
                    Vector scaled = table.values();
                    for (double& v : scaled) v *= scale;
                    EXPECT_EQ(
                        search(Array::matrix(table.rows(), table.cols(), scaled), cost).blocks,
                        chosen);
                }
            }
        }
    }
}

// The smallest levels and the largest depths a table can have: n = 1, and D = log2 n.
TEST(Search, OneRowAndFullDepth)
{
    const Search one = search(Array::scalar(2.5), {"entropy", NAN});
    EXPECT_EQ(one.blocks, (std::vector<std::pair<int, int>>{{0, 0}}));
    EXPECT_EQ(one.pruned.values(), Vector{2.5});

    const Vector x = random_signal(16, 8);
    const Search full = search(analyse(Table::wavelet, x, 4), {"lp", 1.0});
    expect_tiling(full.blocks, 16);
    EXPECT_TRUE(Near(synthesise(Table::wavelet, full.pruned), x, kRoundTrip));
}

// The share of the energy in blocks of the given levels.
double energy_share(const Search& s, int n, int lowest, int highest)
{
    const Vector t = s.pruned.values();
    double inside = 0, total = 0;
    for (auto [d, b] : s.blocks) {
        for (int r = b * (n >> d); r < (b + 1) * (n >> d); ++r) {
            const double e = t[d * n + r] * t[d * n + r];
            total += e;
            if (d >= lowest && d <= highest) inside += e;
        }
    }
    return inside / total;
}

// A pure tone is narrow in frequency: wavelet packets hold it in their deepest, narrowest bands,
// and cosine packets in their longest windows. A spike train is narrow in time: wavelet packets
// keep it in the signal's own samples and cosine packets in their shortest windows. (Log energy
// rewards many small coefficients over a few exact zeros, so it is no measure of concentration.)
TEST(Search, ToneIsFrequencyLocalisedAndSpikesTimeLocalised)
{
    constexpr int n = 512, D = 6;
    Vector tone(n), spikes(n, 0.0);
    for (int k = 0; k < n; ++k) tone[k] = std::cos(M_PI / n * (40 + 0.5) * (k + 0.5));
    for (int k = 5; k < n; k += 97) spikes[k] = 1.0 + k % 3;

    for (const Cost& cost :
         {Cost{"entropy", NAN}, Cost{"lp", 1.0}, Cost{"lp", 0.5}, Cost{"threshold", 0.01}}) {
        SCOPED_TRACE(cost.name);
        EXPECT_GT(energy_share(search(analyse(Table::wavelet, tone, D), cost), n, D - 1, D), 0.95);
        EXPECT_GT(energy_share(search(analyse(Table::cosine, tone, D), cost), n, 0, 1), 0.95);
        EXPECT_GT(energy_share(search(analyse(Table::wavelet, spikes, D), cost), n, 0, 1), 0.95);
        EXPECT_GT(energy_share(search(analyse(Table::cosine, spikes, D), cost), n, D - 1, D), 0.95);
    }
}

// The search on hand-made node costs of a depth-2 tree (node 2^d - 1 + b for block b of level
// d): a mixed basis, a tie that keeps the parent, and NaN costs, which never win a comparison.
TEST(Choose, HandMadeCosts)
{
    struct Case {
        const char* what;
        std::vector<double> costs;   // 7 nodes: root, level 1, level 2
        std::vector<double> chosen;  // 1 for the blocks of the basis
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Case kCases[] = {
        {"left split, right whole", {10, 5, 2, 1, 1, 3, 3}, {0, 0, 1, 1, 1, 0, 0}},
        {"a tie keeps the parent", {4, 2, 2, 1, 1, 1, 1}, {1, 0, 0, 0, 0, 0, 0}},
        {"the deepest level alone", {9, 9, 9, 1, 1, 1, 1}, {0, 0, 0, 1, 1, 1, 1}},
        {"a NaN block loses to its children", {nan, 1, 1, 1, 1, 1, 1}, {0, 1, 1, 0, 0, 0, 0}},
        {"NaN children lose to their parent", {9, 1, 1, nan, nan, nan, nan}, {0, 1, 1, 0, 0, 0, 0}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        std::vector<double> best(7), chosen(7);
        basis_search::choose(c.costs.data(), 2, best.data(), chosen.data());
        EXPECT_EQ(chosen, c.chosen);
        EXPECT_EQ(basis_search::count_blocks(chosen.data(), 2),
                  static_cast<int>(std::count(c.chosen.begin(), c.chosen.end(), 1.0)));
    }
}

TEST(Rejects, MalformedCalls)
{
    using testing_support::got;
    const Array t = Array::zeros(8, 3);
    const Array e = Array::text("entropy");
    const std::string not_a_cost =
        "best_basis requires a cost of 'entropy', 'log_energy', 'lp' or 'threshold'";
    std::vector<Rejection> cases = {
        {{t}, 1, "best_basis requires two or three input arguments."},
        {{t, e, Array::scalar(1), Array::scalar(1)},
         1,
         "best_basis requires two or three input arguments."},
        {{t, e}, 3, "best_basis requires one or two output arguments."},
        {{Array::zeros(0, 2), e}, 1, "best_basis requires dyadic length" + got(0, 2)},
        {{Array::zeros(6, 2), e}, 1, "best_basis requires dyadic length" + got(6, 2)},
        {{Array::zeros(1, 4), e}, 1, "best_basis requires D <= log_2(n)" + got(1, 4)},
        {{Array::zeros(2, 3), e}, 1, "best_basis requires D <= log_2(n)" + got(2, 3)},
        {{Array::zeros(8, 0), e}, 1, "best_basis requires D >= 0" + got(8, 0)},
        {{Array::zeros(8, 3, host::Kind::complex_double), e},
         1,
         "best_basis requires real double input"},
        {{t, Array::scalar(1)}, 1, not_a_cost},
        {{t, Array::text("Entropy")}, 1, not_a_cost},
        {{t, Array::text("entropy_and_more_than_fits")}, 1, not_a_cost},
        {{t, Array::text("")}, 1, not_a_cost},
        {{t, Array::text("lp")},
         1,
         "best_basis requires a parameter for the lp and threshold costs"},
        {{t, Array::text("threshold")},
         1,
         "best_basis requires a parameter for the lp and threshold costs"},
        {{t, Array::text("lp"), Array::zeros(0, 0)}, 1, "best_basis requires a nonempty parameter"},
        {{t, Array::text("lp"), Array::text("a")}, 1, "best_basis requires real double input"},
        {{t, Array::text("threshold"), Array::scalar(-1)},
         1,
         "best_basis requires a finite threshold >= 0"},
        {{t, Array::text("threshold"), Array::scalar(INFINITY)},
         1,
         "best_basis requires a finite threshold >= 0"},
        {{t, Array::text("threshold"), Array::scalar(NAN)},
         1,
         "best_basis requires a finite threshold >= 0"},
    };
    // A NaN anywhere in the table, whatever the cost.
    const std::vector<double> with_nan = {1, 2, 3, 4, 5, 6, 7, 8, 1, 2, 3, 4,
                                          5, 6, 7, 8, 1, 2, 3, 4, 5, 6, 7, NAN};
    for (const char* cost : {"entropy", "log_energy"})
        cases.push_back({{Array::matrix(8, 3, with_nan), Array::text(cost)},
                         1,
                         "best_basis requires a table without NaN"});
    cases.push_back({{Array::matrix(8, 3, with_nan), Array::text("threshold"), Array::scalar(1)},
                     1,
                     "best_basis requires a table without NaN"});
    for (double p : {0.0, 2.0, -1.0, double(NAN)})
        cases.push_back(
            {{t, Array::text("lp"), Array::scalar(p)}, 1, "best_basis requires 0 < p < 2"});
    expect_rejections("best_basis", cases);
}

}  // namespace
