// planar_packet_decompose and planar_packet_reconstruct through our host: the table and its
// synthesis against slow twins written from the quadtree's definition, the first plane against
// planar_decompose, the synthesis as the transpose of the analysis, energy, every basis of a
// depth-2 quadtree and random deeper ones, and rejections.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "host/inprocess_host.h"
#include "host/rules.h"
#include "tests/support/packet_bases.h"
#include "tests/support/slow_filters.h"
#include "tests/support/table_cases.h"
#include "tests/support/testing.h"

namespace {

using host::Array;
using table_cases::expect_rejections;
using table_cases::got;
using table_cases::integer_rejections;
using table_cases::Rejection;
using testing_support::BitIdentical;
using testing_support::Near;
using testing_support::orthonormal_filter;
using testing_support::quad_bases;
using testing_support::QuadBasis;
using testing_support::random_quad_basis;
using testing_support::random_signal;
using testing_support::Subband;
using Vector = std::vector<double>;

// Round trips and energies of orthonormal filters lose a few ulps per level and axis.
constexpr double kRoundTrip = 1e-11;

Array decompose(const Vector& x, int n, double D, const Vector& h)
{
    Array out = host::call("planar_packet_decompose",
                           {Array::matrix(n, n, x), Array::scalar(D), Array::column(h)});
    EXPECT_EQ(host::arrays_left_behind(), 0);
    return out;
}
Vector reconstruct(const Vector& table, int n, const Vector& h)
{
    const int planes = static_cast<int>(table.size() / (static_cast<std::size_t>(n) * n));
    Array out = host::call("planar_packet_reconstruct",
                           {Array::matrix(n, n * planes, table), Array::column(h)});
    EXPECT_EQ(host::arrays_left_behind(), 0);
    EXPECT_EQ(out.rows(), static_cast<std::size_t>(n));
    EXPECT_EQ(out.cols(), static_cast<std::size_t>(n));
    return out.values();
}

int low_child(int j) { return 2 * j + j % 2; }
int high_child(int j) { return 2 * j + 1 - j % 2; }

// A rows x cols plane, column-major, element (r, c) at r + c rows.
struct Plane {
    int rows;
    int cols;
    Vector v;
    double& at(int r, int c) { return v[r + static_cast<std::size_t>(c) * rows]; }
    double at(int r, int c) const { return v[r + static_cast<std::size_t>(c) * rows]; }
};

// Every line (a column with columns = true, else a row) of the plane split block by block, blocks
// of s values: the low-pass child at low_child(j) s / 2, the high-pass one at high_child(j) s / 2.
Plane split_lines(const Plane& p, int s, bool columns, const Vector& h, const Vector& g)
{
    Plane out{p.rows, p.cols, Vector(p.v.size())};
    const int lines = columns ? p.cols : p.rows, length = columns ? p.rows : p.cols;
    for (int line = 0; line < lines; ++line) {
        for (int j = 0; j < length / s; ++j) {
            Vector block(s);
            for (int k = 0; k < s; ++k)
                block[k] = columns ? p.at(j * s + k, line) : p.at(line, j * s + k);
            const Vector lo = slow::downlo(block, h), hi = slow::downhi(block, g);
            for (int k = 0; k < s / 2; ++k) {
                const int l = low_child(j) * s / 2 + k, u = high_child(j) * s / 2 + k;
                (columns ? out.at(l, line) : out.at(line, l)) = lo[k];
                (columns ? out.at(u, line) : out.at(line, u)) = hi[k];
            }
        }
    }
    return out;
}

// The table from its definition: plane d + 1 is plane d with the columns of every subband split,
// then the rows; subbands of rows / 2^d x cols / 2^d.
Vector slow_analysis(const Vector& x, int rows, int cols, int D, const Vector& h)
{
    const Vector g = slow::mirrorfilt(h);
    Plane p{rows, cols, x};
    Vector table = x;
    for (int d = 0; d < D; ++d) {
        p = split_lines(split_lines(p, rows >> d, true, h, g), cols >> d, false, h, g);
        table.insert(table.end(), p.v.begin(), p.v.end());
    }
    return table;
}
Vector slow_analysis(const Vector& x, int n, int D, const Vector& h)
{
    return slow_analysis(x, n, n, D, h);
}

// The synthesis from its definition: from plane D up, the rows of every subband of level d
// rebuilt as uplo(low child) + uphi(high child), then the columns added to plane d's entries as
// (entry + uplo) + uphi.
Vector slow_synthesis(const Vector& table, int nrows, int ncols, int D, const Vector& h)
{
    const Vector g = slow::mirrorfilt(h);
    const std::size_t area = static_cast<std::size_t>(nrows) * ncols;
    Plane acc{nrows, ncols, Vector(table.begin() + D * area, table.begin() + (D + 1) * area)};
    for (int d = D - 1; d >= 0; --d) {
        const int sr = nrows >> d, sc = ncols >> d;
        Plane rows{nrows, ncols, Vector(area)};
        for (int r = 0; r < nrows; ++r)
            for (int j = 0; j < ncols / sc; ++j) {
                Vector lo(sc / 2), hi(sc / 2);
                for (int k = 0; k < sc / 2; ++k) {
                    lo[k] = acc.at(r, low_child(j) * sc / 2 + k);
                    hi[k] = acc.at(r, high_child(j) * sc / 2 + k);
                }
                const Vector u = slow::uplo(lo, h), v = slow::uphi(hi, g);
                for (int t = 0; t < sc; ++t) rows.at(r, j * sc + t) = u[t] + v[t];
            }
        Plane next{nrows, ncols, Vector(table.begin() + d * area, table.begin() + (d + 1) * area)};
        for (int c = 0; c < ncols; ++c)
            for (int i = 0; i < nrows / sr; ++i) {
                Vector lo(sr / 2), hi(sr / 2);
                for (int k = 0; k < sr / 2; ++k) {
                    lo[k] = rows.at(low_child(i) * sr / 2 + k, c);
                    hi[k] = rows.at(high_child(i) * sr / 2 + k, c);
                }
                const Vector u = slow::uplo(lo, h), v = slow::uphi(hi, g);
                for (int t = 0; t < sr; ++t)
                    next.at(i * sr + t, c) = (next.at(i * sr + t, c) + u[t]) + v[t];
            }
        acc = next;
    }
    return acc.v;
}
Vector slow_synthesis(const Vector& table, int n, int D, const Vector& h)
{
    return slow_synthesis(table, n, n, D, h);
}

double dot(const Vector& a, const Vector& b)
{
    double s = 0.0;
    for (std::size_t k = 0; k < a.size(); ++k) s += a[k] * b[k];
    return s;
}

// Sides below, at and past one group of eight lines, and one that is no multiple of eight
// groups' worth of tiles: every depth of each, every filter of the table tests and daub8.
TEST(BitIdentical, AnalysisAndSynthesisMatchSlowTwins)
{
    auto filters = table_cases::table_filters();
    filters.emplace_back("daub8", orthonormal_filter("daub8"));
    for (const auto& [name, h] : filters) {
        for (int J : {0, 1, 2, 3, 4, 6}) {
            const int n = 1 << J;
            const Vector x = random_signal(n * n, 70 + J);
            const Vector slow_table = slow_analysis(x, n, J, h);
            for (int D = 0; D <= J; ++D) {
                SCOPED_TRACE(name + " J=" + std::to_string(J) + " D=" + std::to_string(D));
                const std::size_t size = static_cast<std::size_t>(n) * n * (D + 1);
                const Array table = decompose(x, n, D, h);
                ASSERT_EQ(table.rows(), static_cast<std::size_t>(n));
                ASSERT_EQ(table.cols(), static_cast<std::size_t>(n) * (D + 1));
                EXPECT_TRUE(BitIdentical(table.values(),
                                         Vector(slow_table.begin(), slow_table.begin() + size)));
                const Vector any = random_signal(static_cast<int>(size), 300 + 10 * J + D);
                EXPECT_TRUE(BitIdentical(reconstruct(any, n, h), slow_synthesis(any, n, D, h)));
            }
        }
    }
}

// Subbands of 64 and more run in bands of rows (kernels/bands.h), the smaller ones below them
// in lane passes: tables that end on either side of that change, filters of one tap, of an odd
// count and longer than the chunks' pads (at 64, longer than a band, so that its rows wrap
// around the subband more than once), each against the slow twins.
TEST(BitIdentical, BandedLevelsMatchSlowTwins)
{
    struct Case {
        int J, D, m;
    };
    const Case cases[] = {{9, 1, 1},  {9, 2, 8}, {9, 3, 3}, {10, 4, 4},
                          {9, 2, 21}, {8, 3, 8}, {9, 5, 4}, {7, 2, 21}};
    for (const Case& c : cases) {
        SCOPED_TRACE("J=" + std::to_string(c.J) + " D=" + std::to_string(c.D) +
                     " m=" + std::to_string(c.m));
        const int n = 1 << c.J;
        const Vector h = random_signal(c.m, 400 + c.m);
        const Vector x = random_signal(n * n, 80 + c.J);
        const std::size_t size = static_cast<std::size_t>(n) * n * (c.D + 1);
        const Vector slow_table = slow_analysis(x, n, c.D, h);
        EXPECT_TRUE(BitIdentical(decompose(x, n, c.D, h).values(),
                                 Vector(slow_table.begin(), slow_table.begin() + size)));
        const Vector any = random_signal(static_cast<int>(size), 500 + c.J + c.D);
        EXPECT_TRUE(BitIdentical(reconstruct(any, n, h), slow_synthesis(any, n, c.D, h)));
    }
}

// The first plane is one level of planar_decompose, to the bit: the same column then row split,
// its four subbands where planar_decompose puts them.
TEST(BitIdentical, FirstPlaneIsOneLevelOfPlanarDecompose)
{
    for (const char* name : {"haar", "daub4", "daub20"}) {
        for (int J : {1, 4, 7}) {
            SCOPED_TRACE(std::string(name) + " J=" + std::to_string(J));
            const int n = 1 << J;
            const std::size_t area = static_cast<std::size_t>(n) * n;
            const Vector x = random_signal(n * n, 90 + J);
            const Vector& h = orthonormal_filter(name);
            const Vector table = decompose(x, n, 2 > J ? J : 2, h).values();
            const Array planar =
                host::call("planar_decompose",
                           {Array::matrix(n, n, x), Array::scalar(J - 1), Array::column(h)});
            EXPECT_TRUE(BitIdentical(Vector(table.begin() + area, table.begin() + 2 * area),
                                     planar.values()));
        }
    }
}

TEST(Known, SynthesisIsTransposeOfAnalysis)
{
    // <wpd2(x), T> = <x, wpsynthesis2(T)> for any filter, so the children are read in the order
    // the analysis wrote them, along both axes.
    const Vector h = random_signal(7, 56);
    for (auto [J, D] : {std::pair{3, 3}, {5, 2}, {1, 1}}) {
        SCOPED_TRACE("J=" + std::to_string(J) + " D=" + std::to_string(D));
        const int n = 1 << J;
        const Vector x = random_signal(n * n, J);
        const Vector table = random_signal(n * n * (D + 1), 50 + J);
        const double lhs = dot(decompose(x, n, D, h).values(), table);
        const double rhs = dot(x, reconstruct(table, n, h));
        EXPECT_NEAR(lhs, rhs, kRoundTrip * std::abs(lhs) + kRoundTrip);
    }
}

TEST(Known, EveryPlaneKeepsTheEnergyAndTheFullTableGivesDPlusOneImages)
{
    const int n = 32, D = 5;
    const std::size_t area = static_cast<std::size_t>(n) * n;
    const Vector x = random_signal(n * n, 4);
    for (const char* name : {"haar", "daub8", "daub20"}) {
        const Vector& h = orthonormal_filter(name);
        const Vector table = decompose(x, n, D, h).values();
        for (int d = 0; d <= D; ++d) {
            SCOPED_TRACE(std::string(name) + " plane " + std::to_string(d));
            const Vector plane(table.begin() + d * area, table.begin() + (d + 1) * area);
            EXPECT_NEAR(dot(plane, plane), dot(x, x), kRoundTrip * dot(x, x));
        }
        Vector expected = x;
        for (double& v : expected) v *= D + 1;
        EXPECT_TRUE(Near(reconstruct(table, n, h), expected, kRoundTrip * (D + 1)));
    }
}

// The table with only the subbands of the basis kept.
Vector keep(const Vector& table, int n, const QuadBasis& basis)
{
    Vector kept(table.size(), 0.0);
    for (const Subband& b : basis) {
        const int s = n >> b.d;
        for (int c = b.j * s; c < (b.j + 1) * s; ++c)
            for (int r = b.i * s; r < (b.i + 1) * s; ++r) {
                const std::size_t at = r + (static_cast<std::size_t>(b.d) * n + c) * n;
                kept[at] = table[at];
            }
    }
    return kept;
}

TEST(RoundTrip, EveryBasisOfDepthTwoAndRandomDeeperOnes)
{
    const std::vector<QuadBasis> all = quad_bases(0, 0, 0, 2);
    ASSERT_EQ(all.size(), 17u);
    std::mt19937 rng(7);
    for (const char* name : {"haar", "daub4", "daub20"}) {
        const Vector& h = orthonormal_filter(name);
        for (auto [n, D] : {std::pair{4, 2}, {16, 2}, {64, 5}}) {
            const Vector x = random_signal(n * n, n);
            const Vector table = decompose(x, n, D, h).values();
            std::vector<QuadBasis> tried = D == 2 ? all : std::vector<QuadBasis>{};
            for (int k = 0; k < 12; ++k) {
                QuadBasis b;
                random_quad_basis(0, 0, 0, D, rng, b);
                tried.push_back(b);
            }
            for (std::size_t k = 0; k < tried.size(); ++k) {
                SCOPED_TRACE(std::string(name) + " n=" + std::to_string(n) + " basis " +
                             std::to_string(k));
                EXPECT_TRUE(Near(reconstruct(keep(table, n, tried[k]), n, h), x, kRoundTrip));
            }
        }
    }
}

// The axes' splits commute, so plane d is column d + 1 of the 1-D table of every column, then of
// every row: subband (i, j) is the 1-D block i down the columns and block j along the rows.
TEST(Known, PlanesAreOneDimensionalTablesAlongEachAxis)
{
    const int n = 16, D = 4;
    const Vector x = random_signal(n * n, 12);
    const Vector& h = orthonormal_filter("daub8");
    const Vector table = decompose(x, n, D, h).values();
    const auto packets = [&](const Vector& line) {
        return host::call("packet_decompose",
                          {Array::column(line), Array::scalar(D), Array::column(h)})
            .values();
    };
    for (int d = 0; d <= D; ++d) {
        Plane p{n, n, x};
        for (int c = 0; c < n; ++c) {
            const Vector t = packets(Vector(x.begin() + c * n, x.begin() + (c + 1) * n));
            for (int r = 0; r < n; ++r) p.at(r, c) = t[d * n + r];
        }
        Plane q = p;
        for (int r = 0; r < n; ++r) {
            Vector row(n);
            for (int c = 0; c < n; ++c) row[c] = p.at(r, c);
            const Vector t = packets(row);
            for (int c = 0; c < n; ++c) q.at(r, c) = t[d * n + c];
        }
        SCOPED_TRACE("plane " + std::to_string(d));
        EXPECT_TRUE(
            Near(Vector(table.begin() + d * n * n, table.begin() + (d + 1) * n * n), q.v, 1e-13));
    }
}

TEST(Shapes, DepthsRoundAndTheEdgesOfTheRange)
{
    const Vector& h = orthonormal_filter("daub4");
    const Vector x = random_signal(64, 3);
    const Vector two = decompose(x, 8, 2, h).values();
    // Depths round as floor(v + 0.5); D = J is accepted; D = 0 is the image.
    EXPECT_TRUE(BitIdentical(decompose(x, 8, 1.6, h).values(), two));
    EXPECT_TRUE(BitIdentical(decompose(x, 8, -0.4, h).values(), x));
    EXPECT_EQ(decompose(x, 8, 3, h).cols(), 32u);
    EXPECT_TRUE(BitIdentical(reconstruct(x, 8, h), x));
    EXPECT_EQ(decompose({3.0}, 1, 0, h).values(), Vector{3.0});
    EXPECT_EQ(reconstruct({3.0}, 1, h), Vector{3.0});
    // An empty filter zeroes every plane below the image.
    Vector zeros = x;
    zeros.resize(128, 0.0);
    EXPECT_EQ(decompose(x, 8, 1, {}).values(), zeros);
}

TEST(Rejects, AnalysisMessagesInCheckOrder)
{
    const std::string p = "planar_packet_decompose";
    const Array x = Array::zeros(4, 4);  // J = 2
    const Array D = Array::scalar(1);
    const Array h = Array::row({1, 1});
    const Array cell = Array::zeros(1, 1, host::Kind::cell);
    std::vector<Rejection> r = {
        {{}, 1, p + " requires three input arguments."},
        {{x, D}, 1, p + " requires three input arguments."},
        {{x, D, h, h}, 1, p + " requires three input arguments."},
        {{x, D, h}, 2, p + " requires one output argument."},
        {{Array::zeros(4, 6), D, h}, 1, p + " requires a square array" + got(4, 6)},
        {{Array::zeros(3, 4), D, h}, 1, p + " requires a square array" + got(3, 4)},
        // An array of pages is no rectangle: read as rows x all its columns, as before.
        {{Array::pages(4, 2, 3, Vector(24)), D, h}, 1, p + " requires a square array" + got(4, 6)},
        {{Array::zeros(6, 6), D, h}, 1, p + " requires dyadic length sides" + got(6, 6)},
        {{Array::zeros(0, 0), D, h}, 1, p + " requires dyadic length sides" + got(0, 0)},
        // The depth and the filter are read before the range of D is checked.
        {{x, Array::zeros(0, 1), cell}, 1, p + " requires a nonempty depth"},
        {{x, Array::scalar(3), cell}, 1, p + " requires real double input"},
        {{x, Array::scalar(3), h}, 1, p + " requires D <= log_2(n)"},
        {{Array::scalar(1), Array::scalar(1), h}, 1, p + " requires D <= log_2(n)"},
        {{x, Array::scalar(-0.6), h}, 1, p + " requires D >= 0"},
    };
    for (host::Kind kind : table_cases::kWrongKinds) {
        r.push_back({{Array::zeros(4, 4, kind), D, h}, 1, p + " requires real double input"});
        r.push_back({{x, Array::zeros(1, 1, kind), h}, 1, p + " requires real double input"});
        r.push_back({{x, D, Array::zeros(1, 2, kind)}, 1, p + " requires real double input"});
    }
    for (Rejection& c : integer_rejections(p, {x, D, h}, 1, "depth")) r.push_back(std::move(c));
    expect_rejections(p, r);
}

TEST(Rejects, SynthesisMessagesInCheckOrder)
{
    const std::string p = "planar_packet_reconstruct";
    const Array table = Array::zeros(4, 12);  // J = 2, D = 2
    const Array h = Array::row({1, 1});
    const std::string columns = p + " requires a table of n rows and n (D + 1) columns";
    std::vector<Rejection> r = {
        {{}, 1, p + " requires two input arguments."},
        {{table}, 1, p + " requires two input arguments."},
        {{table, h, h}, 1, p + " requires two input arguments."},
        {{table, h}, 2, p + " requires one output argument."},
        {{Array::zeros(3, 3), h}, 1, p + " requires dyadic length" + got(3, 3)},
        {{Array::zeros(0, 4), h}, 1, p + " requires dyadic length" + got(0, 4)},
        {{Array::zeros(4, 6), h}, 1, columns + got(4, 6)},
        {{Array::zeros(4, 3), h}, 1, columns + got(4, 3)},
        {{Array::zeros(4, 16), h}, 1, p + " requires D <= log_2(n)" + got(4, 16)},
        {{Array::zeros(1, 2), h}, 1, p + " requires D <= log_2(n)" + got(1, 2)},
        {{Array::zeros(4, 0), h}, 1, p + " requires D >= 0" + got(4, 0)},
        // The table's shape is checked before the filter's type.
        {{Array::zeros(4, 6), Array::zeros(1, 2, host::Kind::single)}, 1, columns + got(4, 6)},
    };
    for (host::Kind kind : table_cases::kWrongKinds) {
        r.push_back({{Array::zeros(4, 8, kind), h}, 1, p + " requires real double input"});
        r.push_back({{table, Array::zeros(1, 2, kind)}, 1, p + " requires real double input"});
    }
    expect_rejections(p, r);
}

// Tables of 2^31 values or more, too large to build in a test, refused by the rules themselves:
// the analysis's depth (its table n^2 (D + 1) < 2^31) and the synthesis's table shape.
TEST(Rejects, TablesBeyondTheIntRange)
{
    namespace rules = host::rules;
    const auto text = [](const host::Refusal& r) {
        return r.message == nullptr ? std::string("accepted") : std::string(r.message->text);
    };
    const std::string size =
        "%s requires n^2 (D + 1) < 2^31: the table must have fewer than 2^31 elements";
    EXPECT_EQ(text(rules::planar_packet_depth(6, 14)), "accepted");  // 7 * 2^28 < 2^31
    EXPECT_EQ(text(rules::planar_packet_depth(7, 14)), size);        // 8 * 2^28 = 2^31
    EXPECT_EQ(text(rules::planar_packet_depth(0, 15)), "accepted");
    EXPECT_EQ(text(rules::planar_packet_depth(1, 15)), size);
    EXPECT_EQ(text(rules::planar_packet_depth(16, 15)), "%s requires D <= log_2(n)");
    EXPECT_EQ(text(rules::planar_packet_table(1 << 14, 7 << 14).refusal), "accepted");
    EXPECT_EQ(text(rules::planar_packet_table(1 << 14, 8 << 14).refusal),
              "%s requires fewer than 2^31 elements");
}

// Rectangular images, R x C with R != C: the table is an R x C x (D + 1) array.
struct Rectangle {
    int rows, cols;
};
const Rectangle kRectangles[] = {{8, 32}, {64, 16}, {1, 4}, {4, 1}, {2, 16}, {128, 8}};

Array decompose_rectangle(const Vector& x, Rectangle r, double D, const Vector& h)
{
    Array out = host::call("planar_packet_decompose",
                           {Array::matrix(r.rows, r.cols, x), Array::scalar(D), Array::column(h)});
    EXPECT_EQ(host::arrays_left_behind(), 0);
    return out;
}
Vector reconstruct_rectangle(const Vector& table, Rectangle r, const Vector& h)
{
    const std::size_t planes = table.size() / (static_cast<std::size_t>(r.rows) * r.cols);
    Array out = host::call("planar_packet_reconstruct",
                           {Array::pages(r.rows, r.cols, planes, table), Array::column(h)});
    EXPECT_EQ(host::arrays_left_behind(), 0);
    EXPECT_EQ(out.dimensions(),
              (std::vector<std::size_t>{std::size_t(r.rows), std::size_t(r.cols)}));
    return out.values();
}

// Every depth of both orientations, short sides shorter than the filter included, against the
// slow twins; the table's pages are its planes.
TEST(Rectangles, AnalysisAndSynthesisMatchSlowTwins)
{
    for (const char* name : {"haar", "daub4", "daub8"}) {
        const Vector& h = orthonormal_filter(name);
        for (const Rectangle r : kRectangles) {
            const int J = host::dyadic_exponent(static_cast<std::size_t>(std::min(r.rows, r.cols)));
            const Vector x = random_signal(r.rows * r.cols, r.rows + 3 * r.cols);
            const Vector slow_table = slow_analysis(x, r.rows, r.cols, J, h);
            for (int D = 0; D <= J; ++D) {
                SCOPED_TRACE(std::string(name) + " " + std::to_string(r.rows) + " x " +
                             std::to_string(r.cols) + " D=" + std::to_string(D));
                const std::size_t size = static_cast<std::size_t>(r.rows) * r.cols * (D + 1);
                const Array table = decompose_rectangle(x, r, D, h);
                const std::vector<std::size_t> dims =
                    D == 0 ? std::vector<std::size_t>{std::size_t(r.rows), std::size_t(r.cols)}
                           : std::vector<std::size_t>{std::size_t(r.rows), std::size_t(r.cols),
                                                      std::size_t(D) + 1};
                EXPECT_EQ(table.dimensions(), dims);
                EXPECT_TRUE(BitIdentical(table.values(),
                                         Vector(slow_table.begin(), slow_table.begin() + size)));
                const Vector any = random_signal(static_cast<int>(size), 700 + r.rows + D);
                if (D == 0) continue;
                EXPECT_TRUE(BitIdentical(reconstruct_rectangle(any, r, h),
                                         slow_synthesis(any, r.rows, r.cols, D, h)));
            }
        }
    }
}

// Each plane alone is an orthonormal basis: it rebuilds the image (a depth-2 table of 8 x 32 and
// 64 x 16 images), and the sum of every plane gives D + 1 images.
TEST(Rectangles, EveryPlaneRebuildsTheImage)
{
    const Vector& h = orthonormal_filter("daub8");
    for (const Rectangle r : {Rectangle{8, 32}, Rectangle{64, 16}}) {
        const int D = 3;
        const std::size_t area = static_cast<std::size_t>(r.rows) * r.cols;
        const Vector x = random_signal(static_cast<int>(area), 21);
        const Vector table = decompose_rectangle(x, r, D, h).values();
        Vector all(area * (D + 1), 0.0);
        for (int d = 0; d <= D; ++d) {
            Vector one(area * (D + 1), 0.0);
            std::copy(table.begin() + d * area, table.begin() + (d + 1) * area,
                      one.begin() + d * area);
            SCOPED_TRACE(std::to_string(r.rows) + " x " + std::to_string(r.cols) + " plane " +
                         std::to_string(d));
            EXPECT_TRUE(Near(reconstruct_rectangle(one, r, h), x, kRoundTrip));
        }
        Vector sum = x;
        for (double& v : sum) v *= D + 1;
        EXPECT_TRUE(Near(reconstruct_rectangle(table, r, h), sum, kRoundTrip));
    }
}

// A square table given as an n x n x (D + 1) array reads as its matrix form: the same bits.
TEST(Rectangles, SquarePagesReadAsTheMatrixForm)
{
    const Vector& h = orthonormal_filter("daub4");
    const Vector table = random_signal(8 * 8 * 3, 5);
    const Vector matrix = reconstruct(table, 8, h);
    const Array pages =
        host::call("planar_packet_reconstruct", {Array::pages(8, 8, 3, table), Array::column(h)});
    EXPECT_TRUE(BitIdentical(pages.values(), matrix));
    EXPECT_EQ(pages.rows(), 8u);
    EXPECT_EQ(pages.cols(), 8u);
}

// The rectangle's depth is bounded by its shorter side; its tables must be R x C x (D + 1) with
// R and C powers of two.
TEST(Rectangles, Rejections)
{
    const std::string a = "planar_packet_decompose", s = "planar_packet_reconstruct";
    const Array h = Array::row({1, 1});
    expect_rejections(
        a, {
               {{Array::zeros(4, 16), Array::scalar(3), h},
                1,
                a + " requires D <= log_2 of the shorter side"},
               {{Array::zeros(16, 4), Array::scalar(-1), h}, 1, a + " requires D >= 0"},
               {{Array::zeros(16, 4), Array::scalar(1), Array::zeros(1, 1, host::Kind::cell)},
                1,
                a + " requires real double input"},
           });
    const std::string table =
        s + " requires a table of R x C x (D + 1) values, R and C powers of two";
    expect_rejections(
        s,
        {
            {{Array::pages(4, 16, 4, Vector(256)), h},
             1,
             s + " requires D <= log_2 of the shorter side" + got(4, 64)},
            {{Array::pages(4, 6, 2, Vector(48)), h}, 1, table + got(4, 12)},
            {{Array::pages(6, 4, 2, Vector(48)), h}, 1, table + got(6, 8)},
            {{Array::pages(4, 16, 2, Vector(128)), Array::zeros(1, 2, host::Kind::single)},
             1,
             s + " requires real double input"},
            {{Array::pages(4, 16, 2, Vector(128)), h, h}, 1, s + " requires two input arguments."},
            {{Array::pages(4, 16, 2, Vector(128)), h}, 2, s + " requires one output argument."},
        });
}

}  // namespace
