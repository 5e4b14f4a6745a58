// best_basis through our host on the two-dimensional tables of planar_packet_decompose: the chosen
// subbands tile the image once in the order of a depth-first walk, no basis of a depth-2 quadtree
// (nor a random deeper one) costs less, the pruned table holds exactly them and rebuilds the
// image, ties keep the parent, the quadtree search on hand-made costs, and the shapes that are
// read as 1-D tables, as 2-D tables, or refused.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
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
using testing_support::Near;
using testing_support::quad_bases;
using testing_support::random_quad_basis;
using testing_support::Subband;
using Basis = testing_support::QuadBasis;
using testing_support::orthonormal_filter;
using testing_support::random_signal;
using Vector = std::vector<double>;

// Round trips of orthonormal tables lose a few ulps per level and axis.
constexpr double kRoundTrip = 1e-11;

struct Search {
    Array pruned;
    Basis blocks;  // in list order
    std::size_t list_columns = 0;
};

Search search(const Array& table, const Cost& cost)
{
    std::vector<Array> inputs = {table, Array::text(cost.name)};
    if (!std::isnan(cost.parameter)) inputs.push_back(Array::scalar(cost.parameter));
    const std::vector<const mxArray*> pointers(inputs.begin(), inputs.end());
    std::vector<Array> out = host::call_outputs("best_basis", pointers, 2);
    EXPECT_EQ(host::arrays_left_behind(), 0);
    Search s{out[0], {}, out[1].cols()};
    const std::size_t count = out[1].rows();
    if (out[1].cols() == 3)
        for (std::size_t k = 0; k < count; ++k)
            s.blocks.push_back({static_cast<int>(out[1].data()[k]),
                                static_cast<int>(out[1].data()[count + k]),
                                static_cast<int>(out[1].data()[2 * count + k])});
    return s;
}

const Vector& daub8() { return orthonormal_filter("daub8"); }

Array analyse(const Vector& x, int n, int D)
{
    return host::call("planar_packet_decompose",
                      {Array::matrix(n, n, x), Array::scalar(D), Array::column(daub8())});
}
Vector synthesise(const Array& table)
{
    return host::call("planar_packet_reconstruct", {table, Array::column(daub8())}).values();
}

// The cost of one subband from its definition, in long double (see the 1-D test), in a table of
// rows x cols planes.
double subband_cost(const Vector& table, int rows, int cols, const Subband& b, const Cost& cost)
{
    long double largest = 0;
    for (double v : table) largest = std::max(largest, static_cast<long double>(std::fabs(v)));
    int e = 0;
    if (largest > 0) std::frexp(largest, &e);
    const long double unit = std::ldexp(1.0L, e);
    long double energy = 0;
    for (int k = 0; k < rows * cols; ++k) energy += table[k] / unit * (table[k] / unit);
    const int sr = rows >> b.d, sc = cols >> b.d;
    const std::string name = cost.name;
    long double sum = 0;
    for (int c = b.j * sc; c < (b.j + 1) * sc; ++c)
        for (int r = b.i * sr; r < (b.i + 1) * sr; ++r) {
            const long double v =
                table[r + (static_cast<std::size_t>(b.d) * cols + c) * rows] / unit;
            if (name == "entropy" && v != 0) sum -= v * v / energy * std::log(v * v / energy);
            if (name == "log_energy" && v != 0) sum += std::log(v * v);
            if (name == "lp")
                sum += std::pow(std::fabs(v), static_cast<long double>(cost.parameter));
            if (name == "threshold") sum += std::fabs(v * unit) > cost.parameter;
        }
    return static_cast<double>(sum);
}
double basis_cost(const Vector& table, int rows, int cols, const Basis& basis, const Cost& cost)
{
    double s = 0;
    for (const Subband& b : basis) s += subband_cost(table, rows, cols, b, cost);
    return s;
}

// The listed subbands cover every pixel of a rows x cols image once, in depth-first order: the
// order in which the interleaved bits of their top-left corners, counted in subbands of level 16,
// increase (row bits above column bits).
void expect_tiling(const Basis& blocks, int rows, int cols)
{
    std::vector<int> covered(static_cast<std::size_t>(rows) * cols, 0);
    long previous = -1;
    for (const Subband& b : blocks) {
        const int sr = rows >> b.d, sc = cols >> b.d;
        for (int c = b.j * sc; c < (b.j + 1) * sc; ++c)
            for (int r = b.i * sr; r < (b.i + 1) * sr; ++r) ++covered[r + c * rows];
        long z = 0;
        for (int k = 0; k < 16; ++k)
            z |= (static_cast<long>((b.i << (16 - b.d) >> k) & 1) << (2 * k + 1)) |
                 (static_cast<long>((b.j << (16 - b.d) >> k) & 1) << (2 * k));
        EXPECT_GT(z, previous) << "subband (" << b.d << ", " << b.i << ", " << b.j
                               << ") out of order";
        previous = z;
    }
    EXPECT_EQ(covered, std::vector<int>(covered.size(), 1));
}

// Twenty random bases of depth D (random_quad_basis) appended to bases.
void add_random_bases(int D, std::mt19937& rng, std::vector<Basis>& bases)
{
    for (int k = 0; k < 20; ++k) {
        Basis b;
        random_quad_basis(0, 0, 0, D, rng, b);
        bases.push_back(b);
    }
}

// A search's subbands tile the rows x cols image, and no basis of others costs less over the
// table's values t.
void expect_least_cost(const Basis& blocks, const Vector& t, int rows, int cols,
                       const std::vector<Basis>& others, const Cost& cost)
{
    expect_tiling(blocks, rows, cols);
    const double found = basis_cost(t, rows, cols, blocks, cost);
    for (const Basis& basis : others) {
        const double other = basis_cost(t, rows, cols, basis, cost);
        EXPECT_LE(found, other + kCostSum * std::max(1.0, std::fabs(other)));
    }
}

// The images searched: noise, a smooth ramp with an edge, a horizontal tone, a checkerboard.
std::vector<Vector> images(int n)
{
    std::vector<Vector> all = {random_signal(n * n, 21)};
    Vector edge(static_cast<std::size_t>(n) * n), tone(edge.size()), board(edge.size());
    for (int c = 0; c < n; ++c)
        for (int r = 0; r < n; ++r) {
            edge[r + c * n] = 0.01 * (r + 2 * c) + (r + c > n ? 1.0 : 0.0);
            tone[r + c * n] = std::cos(2 * M_PI * 0.3 * c);
            board[r + c * n] = (r / 2 + c / 2) % 2 ? 1.0 : -1.0;
        }
    all.push_back(edge);
    all.push_back(tone);
    all.push_back(board);
    return all;
}

// The search against every basis of a depth-2 quadtree and random bases of depth 4, every cost:
// the subbands tile the image in order, no basis costs less, the pruned table holds exactly the
// chosen subbands, and it rebuilds the image.
TEST(PlanarSearch, LeastCostAndTheImageRebuilt)
{
    std::mt19937 rng(3);
    for (auto [n, D] : {std::pair{8, 2}, {16, 2}, {32, 4}}) {
        std::vector<Basis> others = D == 2 ? quad_bases(0, 0, 0, 2) : std::vector<Basis>{};
        add_random_bases(D, rng, others);
        const std::vector<Vector> xs = images(n);
        for (std::size_t i = 0; i < xs.size(); ++i) {
            const Array table = analyse(xs[i], n, D);
            const Vector t = table.values();
            for (const Cost& cost : kCosts) {
                SCOPED_TRACE("n=" + std::to_string(n) + " image " + std::to_string(i) + " cost " +
                             cost.name + " " + std::to_string(cost.parameter));
                const Search s = search(table, cost);
                ASSERT_EQ(s.list_columns, 3u);
                expect_least_cost(s.blocks, t, n, n, others, cost);
                Vector expected(t.size(), 0.0);
                for (const Subband& b : s.blocks) {
                    const int w = n >> b.d;
                    for (int c = b.j * w; c < (b.j + 1) * w; ++c)
                        for (int r = b.i * w; r < (b.i + 1) * w; ++r) {
                            const std::size_t at = r + (static_cast<std::size_t>(b.d) * n + c) * n;
                            expected[at] = t[at];
                        }
                }
                EXPECT_EQ(s.pruned.rows(), table.rows());
                EXPECT_EQ(s.pruned.cols(), table.cols());
                EXPECT_EQ(s.pruned.values(), expected);
                EXPECT_TRUE(Near(synthesise(s.pruned), xs[i], kRoundTrip));
            }
        }
    }
}

// Equal costs keep the parent: a zero image, or a threshold above every coefficient, is one
// subband.
TEST(PlanarSearch, TiesKeepTheParent)
{
    const Basis root = {{0, 0, 0}};
    EXPECT_EQ(search(analyse(random_signal(256, 5), 16, 3), {"threshold", 10.0}).blocks, root);
    for (const Cost& cost : kCosts) {
        SCOPED_TRACE(cost.name);
        EXPECT_EQ(search(analyse(Vector(256, 0.0), 16, 3), cost).blocks, root);
    }
}

// A table and its multiples choose the same basis, as 1-D tables do.
TEST(PlanarSearch, EveryScaleOfATableChoosesTheSameBasis)
{
    const Array table = analyse(images(16)[1], 16, 3);
    for (const Cost& cost : kCosts) {
        if (std::string(cost.name) == "threshold") continue;
        const Basis chosen = search(table, cost).blocks;
        for (double scale : {1e200, 1e-280, 3.0}) {
            SCOPED_TRACE(std::string(cost.name) + " scale " + testing::PrintToString(scale));
            Vector scaled = table.values();
            for (double& v : scaled) v *= scale;
            EXPECT_EQ(search(Array::matrix(table.rows(), table.cols(), scaled), cost).blocks,
                      chosen);
        }
    }
}

// The quadtree search on hand-made node costs of depth 1 (root, then its four children) and 2.
TEST(PlanarChoose, HandMadeCosts)
{
    struct Case {
        const char* what;
        int D;
        std::vector<double> costs;
        std::vector<double> chosen;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    std::vector<double> deep(21, 1.0), deep_chosen(21, 0.0);
    // Level 2 costs 1 each (4 per quarter); quarter 2 costs 3 whole, the others 5; the root 20.
    deep[0] = 20;
    deep[1] = deep[2] = deep[4] = 5;
    deep[3] = 3;
    deep_chosen[3] = 1;
    for (int c : {5, 6, 7, 8, 9, 10, 11, 12, 17, 18, 19, 20}) deep_chosen[c] = 1;
    const Case kCases[] = {
        {"the children win", 1, {5, 1, 1, 1, 1}, {0, 1, 1, 1, 1}},
        {"a tie keeps the parent", 1, {4, 1, 1, 1, 1}, {1, 0, 0, 0, 0}},
        {"the sum of all four children counts", 1, {3.3, 1, 1, 1, 0.4}, {1, 0, 0, 0, 0}},
        {"a NaN parent loses to its children", 1, {nan, 9, 9, 9, 9}, {0, 1, 1, 1, 1}},
        {"a NaN child loses to its parent", 1, {9, 1, nan, 1, 1}, {1, 0, 0, 0, 0}},
        {"one quarter whole, three split", 2, deep, deep_chosen},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        const std::size_t nodes = basis_search::planar_nodes(c.D);
        ASSERT_EQ(nodes, c.costs.size());
        std::vector<double> best(nodes), chosen(nodes);
        basis_search::planar_choose(c.costs.data(), c.D, best.data(), chosen.data());
        EXPECT_EQ(chosen, c.chosen);
        EXPECT_EQ(basis_search::planar_count_blocks(chosen.data(), c.D),
                  std::count(c.chosen.begin(), c.chosen.end(), 1.0));
    }
}

// Which shapes are 2-D tables: more columns than a 1-D table of n rows has (J + 1), a multiple
// n (D + 1) of n with D <= J. n = 1 and 2 x 2 are read as 1-D; every other shape is refused as a
// 1-D table of too many columns.
TEST(PlanarSearch, ShapesReadAsOneOrTwoDimensionalTables)
{
    struct Case {
        int rows, cols;
        std::size_t list_columns;  // 0: refused
    };
    const Case kCases[] = {{1, 1, 2}, {2, 2, 2},  {2, 4, 3}, {4, 3, 2},  {4, 4, 3},
                           {4, 8, 3}, {4, 12, 3}, {8, 4, 2}, {8, 8, 3},  {8, 32, 3},
                           {1, 2, 0}, {4, 16, 0}, {4, 6, 0}, {8, 12, 0}, {8, 40, 0}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::to_string(c.rows) + " x " + std::to_string(c.cols));
        const Array table =
            Array::matrix(c.rows, c.cols, random_signal(c.rows * c.cols, c.rows + c.cols));
        if (c.list_columns == 0) {
            testing_support::expect_rejections(
                "best_basis",
                {{{table, Array::text("entropy")},
                  1,
                  "best_basis requires D <= log_2(n)" + testing_support::got(c.rows, c.cols)}});
            continue;
        }
        EXPECT_EQ(search(table, {"entropy", NAN}).list_columns, c.list_columns);
    }
}

TEST(PlanarSearch, RefusesNaNAnywhere)
{
    Vector t = random_signal(64 * 3, 9);
    t.back() = NAN;
    testing_support::expect_rejections(
        "best_basis", {{{Array::matrix(8, 24, t), Array::text("lp"), Array::scalar(1)},
                        1,
                        "best_basis requires a table without NaN"}});
}

// A rectangle's table, rows x cols x (D + 1): the same search over subbands of rows / 2^d x
// cols / 2^d, against random bases, every cost; the pruned table keeps the table's shape and
// rebuilds the image.
TEST(PlanarSearch, RectanglesLeastCostAndTheImageRebuilt)
{
    std::mt19937 rng(5);
    for (auto [rows, cols] : {std::pair{8, 32}, {64, 16}}) {
        const int D = 3;
        std::vector<Basis> others;
        add_random_bases(D, rng, others);
        const Vector x = random_signal(rows * cols, rows + cols);
        const Array table =
            host::call("planar_packet_decompose",
                       {Array::matrix(rows, cols, x), Array::scalar(D), Array::column(daub8())});
        const Vector t = table.values();
        for (const Cost& cost : kCosts) {
            SCOPED_TRACE(std::to_string(rows) + " x " + std::to_string(cols) + " cost " +
                         cost.name);
            const Search s = search(table, cost);
            ASSERT_EQ(s.list_columns, 3u);
            expect_least_cost(s.blocks, t, rows, cols, others, cost);
            EXPECT_EQ(s.pruned.dimensions(), table.dimensions());
            EXPECT_TRUE(Near(synthesise(s.pruned), x, kRoundTrip));
        }
    }
}

// A square table as an n x n x (D + 1) array is searched as its matrix form; a rectangle's
// table must have dyadic sides and no more planes than its shorter side allows.
TEST(PlanarSearch, RectangleShapes)
{
    const Vector t = random_signal(8 * 8 * 3, 4);
    const Search pages = search(Array::pages(8, 8, 3, t), {"entropy", NAN});
    const Search matrix = search(Array::matrix(8, 24, t), {"entropy", NAN});
    EXPECT_EQ(pages.pruned.values(), matrix.pruned.values());
    EXPECT_EQ(pages.blocks, matrix.blocks);
    using testing_support::got;
    const Array entropy = Array::text("entropy");
    testing_support::expect_rejections(
        "best_basis",
        {{{Array::pages(4, 16, 4, Vector(256)), entropy},
          1,
          "best_basis requires D <= log_2 of the shorter side" + got(4, 64)},
         {{Array::pages(4, 6, 2, Vector(48)), entropy},
          1,
          "best_basis requires a table of R x C x (D + 1) values, R and C powers of two" +
              got(4, 12)},
         {{Array::pages(4, 16, 2, Vector(128)), Array::text("none")},
          1,
          "best_basis requires a cost of 'entropy', 'log_energy', 'lp' or 'threshold'"}});
}

}  // namespace
