// cospacket_decompose and cospacket_reconstruct through our host: the table against the folding
// written from its definition, its invariants, synthesis of bases, and the rejections; the
// drivers against their slow twins.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "cosine_packets/local_cosine.h"
#include "host/inprocess_host.h"
#include "kernels/dct4.h"
#include "tests/cosine_packets/slow_cosine_packets.h"
#include "tests/support/rejections.h"
#include "tests/support/testing.h"

namespace {

using host::Array;
using testing_support::BitIdentical;
using testing_support::Near;
using testing_support::random_signal;

// One orthonormal transform of 8n-point FFTs and bell rotations per column: a few ulps per stage
// of inputs of magnitude 1.
constexpr double kRound = 1e-13;
// DCT-IVs of length 1 (the columns at full depth): values below 1 times a factor one rounding
// from 1.
constexpr double kLengthOne = 1e-15;
constexpr long double kPi = 3.141592653589793238462643383279502884L;

Array decompose(const Array& x, double D, const Array& third = Array::scalar(0))
{
    Array out = host::call("cospacket_decompose", {x, Array::scalar(D), third});
    EXPECT_EQ(host::arrays_left_behind(), 0);
    return out;
}

Array reconstruct(const Array& table)
{
    Array out = host::call("cospacket_reconstruct", {table});
    EXPECT_EQ(host::arrays_left_behind(), 0);
    return out;
}

int log2_of(int n)
{
    int J = 0;
    while ((1 << J) < n) ++J;
    return J;
}

// The table from the folding rules and the cosine sum, in long double: interior fold points
// rotate (x[P-1-k], x[P+k]) by the bell, the two ends of the signal stay unfolded.
std::vector<double> slow_table(const std::vector<double>& x, int D)
{
    const int n = static_cast<int>(x.size());
    const int h = (n >> D) / 2;
    std::vector<double> table(static_cast<std::size_t>(n) * (D + 1), 0.0);
    for (int d = 0; d <= D && (1 << d) <= n; ++d) {
        const int L = n >> d;
        for (int P = 0; P < n; P += L) {
            std::vector<long double> y(x.begin() + P, x.begin() + P + L);
            for (int k = 0; k < h; ++k) {
                const long double t = kPi / 4 * (1 + (k + 0.5L) / h);
                if (P > 0) y[k] = sinl(t) * x[P + k] + cosl(t) * x[P - 1 - k];
                if (P + L < n) y[L - 1 - k] = sinl(t) * x[P + L - 1 - k] - cosl(t) * x[P + L + k];
            }
            for (int j = 0; j < L; ++j) {
                long double s = 0;
                for (int i = 0; i < L; ++i)
                    s += y[i] * cosl(kPi * ((2 * i + 1) * (2 * j + 1) % (8 * L)) / (4 * L));
                table[static_cast<std::size_t>(d) * n + P + j] =
                    static_cast<double>(s * sqrtl(2.0L / L));
            }
        }
    }
    return table;
}

std::vector<double> column(const Array& table, int d)
{
    const std::vector<double> v = table.values();
    const std::size_t n = table.rows();
    return std::vector<double>(v.begin() + d * n, v.begin() + (d + 1) * n);
}

double energy(const std::vector<double>& x)
{
    double s = 0;
    for (double v : x) s += v * v;
    return s;
}

TEST(Known, TableAgainstFoldingRules)
{
    for (auto [n, D] :
         {std::pair{1, 0}, {2, 0}, {2, 1}, {8, 0}, {8, 2}, {16, 3}, {64, 3}, {64, 6}, {128, 2}}) {
        SCOPED_TRACE("n=" + std::to_string(n) + " D=" + std::to_string(D));
        const std::vector<double> x = random_signal(n, 31 * n + D);
        const Array table = decompose(Array::column(x), D);
        EXPECT_EQ(table.rows(), static_cast<std::size_t>(n));
        EXPECT_EQ(table.cols(), static_cast<std::size_t>(D + 1));
        EXPECT_TRUE(Near(table.values(), slow_table(x, D), kRound));
    }
}

TEST(Known, DepthZeroIsTheDctAndFullDepthKeepsTheSignal)
{
    const std::vector<double> x = random_signal(256, 3);
    const Array dct = host::call("cosine_type4", {Array::column(x)});
    EXPECT_TRUE(Near(decompose(Array::row(x), 0).values(), dct.values(), kRound));
    EXPECT_TRUE(Near(reconstruct(Array::column(x)).values(), dct.values(), kRound));

    // D = log2 n: no folding, and the last column holds DCT-IVs of length 1.
    const Array table = decompose(Array::row(x), 8);
    EXPECT_TRUE(Near(column(table, 8), x, kLengthOne));
    std::vector<double> blockwise(256);
    for (int P = 0; P < 256; P += 4) {
        double work[32];
        kernels::cosine_type4(x.data() + P, blockwise.data() + P, work, 4);
    }
    EXPECT_TRUE(BitIdentical(column(table, 6), blockwise));
}

TEST(Invariants, EveryColumnKeepsTheEnergy)
{
    for (auto [n, D] : {std::pair{16, 2}, {256, 5}, {1024, 10}}) {
        const std::vector<double> x = random_signal(n, n + D);
        const Array table = decompose(Array::row(x), D);
        for (int d = 0; d <= D; ++d)
            EXPECT_NEAR(energy(column(table, d)), energy(x), kRound * energy(x))
                << "n=" << n << " d=" << d;
    }
}

TEST(Invariants, TheBellDependsOnTheDepth)
{
    const std::vector<double> x = random_signal(64, 8);
    const std::vector<double> shallow = column(decompose(Array::row(x), 2), 1);
    const std::vector<double> deep = column(decompose(Array::row(x), 3), 1);
    double difference = 0;
    for (int k = 0; k < 64; ++k) difference = std::max(difference, std::abs(shallow[k] - deep[k]));
    constexpr double kOtherBell = 1e-3;  // far above rounding: another bell, not another rounding
    EXPECT_GT(difference, kOtherBell);
}

TEST(Shapes, RowColumnMatrixAndThirdInput)
{
    const std::vector<double> x = random_signal(32, 4);
    const std::vector<double> expected = decompose(Array::column(x), 3).values();
    EXPECT_TRUE(BitIdentical(decompose(Array::row(x), 3).values(), expected));
    // A matrix: its first column is the signal.
    std::vector<double> values = x;
    const std::vector<double> other = random_signal(32, 5);
    values.insert(values.end(), other.begin(), other.end());
    EXPECT_TRUE(BitIdentical(decompose(Array::matrix(32, 2, values), 3).values(), expected));
    // The third input is never read.
    EXPECT_TRUE(BitIdentical(
        decompose(Array::row(x), 3, Array::zeros(0, 0, host::Kind::cell)).values(), expected));
}

TEST(Depths, RoundingAndTheExtremes)
{
    const std::vector<double> x = random_signal(8, 6);
    const Array row = Array::row(x);
    const auto cols = [&](double D) { return decompose(row, D).cols(); };
    // v + 0.5 truncated toward zero.
    EXPECT_EQ(cols(1.49), 2u);
    EXPECT_EQ(cols(1.5), 3u);
    EXPECT_EQ(cols(-0.6), 1u);
    EXPECT_EQ(cols(-1.5), 0u);
    EXPECT_EQ(cols(-2.4), 0u);
    EXPECT_EQ(decompose(row, -1).rows(), 8u);

    // Deeper than log2 n: the levels down to single samples are unfolded blockwise DCT-IVs, the
    // columns of empty blocks stay as created.
    const Array deepest = decompose(row, 30);
    ASSERT_EQ(deepest.cols(), 31u);
    const std::vector<double> full = decompose(row, 3).values();
    std::vector<double> expected = full;
    expected.resize(8 * 31, 0.0);
    EXPECT_TRUE(BitIdentical(deepest.values(), expected));

    EXPECT_TRUE(Near(decompose(Array::scalar(0.25), 0).values(), {0.25},
                     kLengthOne / 10));  // a quarter through length 1
}

TEST(RoundTrip, OneColumnMixedBasisFullTableAndZeros)
{
    const int n = 64;
    const int D = 3;
    const std::vector<double> x = random_signal(n, 12);
    const Array table = decompose(Array::row(x), D);
    const std::vector<double> all = table.values();

    for (int d = 0; d <= D; ++d) {
        std::vector<double> one(all.size(), 0.0);
        std::copy(all.begin() + d * n, all.begin() + (d + 1) * n, one.begin() + d * n);
        EXPECT_TRUE(Near(reconstruct(Array::matrix(n, D + 1, one)).values(), x, kRound))
            << "column " << d;
    }

    // Depth 2: block 0 of column 1 (rows 0 .. n/2 - 1) and blocks 2 and 3 of column 2.
    const Array table2 = decompose(Array::row(x), 2);
    const std::vector<double> t2 = table2.values();
    std::vector<double> basis(t2.size(), 0.0);
    std::copy(t2.begin() + n, t2.begin() + n + n / 2, basis.begin() + n);
    std::copy(t2.begin() + 2 * n + n / 2, t2.begin() + 3 * n, basis.begin() + 2 * n + n / 2);
    EXPECT_TRUE(Near(reconstruct(Array::matrix(n, 3, basis)).values(), x, kRound));

    std::vector<double> scaled = x;
    for (double& v : scaled) v *= D + 1;
    const Array back = reconstruct(table);
    EXPECT_EQ(back.rows(), 1u);
    EXPECT_EQ(back.cols(), static_cast<std::size_t>(n));
    EXPECT_TRUE(Near(back.values(), scaled, (D + 1) * kRound));

    EXPECT_TRUE(
        BitIdentical(reconstruct(Array::zeros(n, D + 1)).values(), std::vector<double>(n, 0.0)));
}

TEST(RoundTrip, EveryDepthAndLength)
{
    for (int n : {1, 2, 4, 32, 512}) {
        for (int D = 0; D <= log2_of(n); ++D) {
            SCOPED_TRACE("n=" + std::to_string(n) + " D=" + std::to_string(D));
            const std::vector<double> x = random_signal(n, 5 * n + D);
            const Array table = decompose(Array::column(x), D);
            std::vector<double> last(table.values().size(), 0.0);
            const std::vector<double> c = column(table, D);
            std::copy(c.begin(), c.end(), last.begin() + D * n);
            EXPECT_TRUE(Near(reconstruct(Array::matrix(n, D + 1, last)).values(), x, kRound));
        }
    }
    // Full depth passes the last column straight through; extra inputs are ignored.
    const std::vector<double> x = random_signal(16, 2);
    std::vector<double> t(16 * 5, 0.0);
    std::copy(x.begin(), x.end(), t.begin() + 4 * 16);
    const Array table = Array::matrix(16, 5, t);
    EXPECT_TRUE(Near(host::call("cospacket_reconstruct", {table, Array::scalar(7), table}).values(),
                     x, kLengthOne));
}

TEST(Overflow, NearTheTopOfTheRange)
{
    // Random signals of peak 2^1022: the folds grow by at most sqrt 2 and the DCT-IVs by as much
    // as their exact results, so nothing overflows, and scaling by a power of two, exact in every
    // operation, must commute with both plug-ins bit for bit. The synthesis is given one column,
    // so that it rebuilds the signal itself.
    const int n = 4096, D = 3;
    std::vector<double> x = random_signal(n, 61), small = x;
    for (int i = 0; i < n; ++i) {
        x[i] = std::ldexp(x[i], 1022);
        small[i] = std::ldexp(small[i], 22);
    }
    const auto scaled_up = [](std::vector<double> v) {
        for (double& e : v) e = std::ldexp(e, 1000);
        return v;
    };
    const Array table = decompose(Array::column(x), D);
    const Array small_table = decompose(Array::column(small), D);
    EXPECT_TRUE(BitIdentical(table.values(), scaled_up(small_table.values())));
    for (int d = 0; d <= D; ++d) {
        SCOPED_TRACE("column " + std::to_string(d));
        const auto column = [&](const Array& t) {
            std::vector<double> v(t.values().size(), 0.0);
            for (int i = 0; i < n; ++i) v[d * n + i] = t.values()[d * n + i];
            return Array::matrix(n, D + 1, v);
        };
        EXPECT_TRUE(BitIdentical(reconstruct(column(table)).values(),
                                 scaled_up(reconstruct(column(small_table)).values())));
    }
}

TEST(Helpers, EdgeFoldWhereTheBellReachesOne)
{
    // Far from the fold point of a long bell bp rounds to 1 and bm to 0: the sample needs no
    // neighbour, and 0/0 must not reach the table.
    const double bp[2] = {0.75, 1.0};
    const double bm[2] = {std::sqrt(1 - 0.75 * 0.75), 0.0};
    const double x[4] = {1.0, 2.0, 3.0, 4.0};
    double y[4];
    cosine_packets::fold_block(x, 4, 0, 4, 2, bp, bm, y);
    EXPECT_EQ(y[1], 2.0);
    EXPECT_EQ(y[2], 3.0);
    double twin[4], edge[4];
    slow::edgefold(slow::start_side, x, edge, 4, 2, bp, bm);
    slow::edgefold(slow::end_side, x, edge, 4, 2, bp, bm);
    slow::fold(x, edge, edge, bp, bm, 2, 4, twin);
    EXPECT_TRUE(BitIdentical(std::vector<double>(y, y + 4), std::vector<double>(twin, twin + 4)));
}

// The drivers against their slow twins, bit for bit, with scratch that holds NaN when they get
// it, over lengths and depths that take every path: no folding, a bell of half a block, depths
// past log2 n, one block and many, and sizes split over threads.
TEST(BitIdentical, DriversMatchTheirSlowTwins)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (auto [n, D] : {std::pair{1, 0},
                        {1, 3},
                        {2, 0},
                        {2, 1},
                        {8, 0},
                        {8, 2},
                        {8, 3},
                        {8, 5},
                        {64, 3},
                        {512, 1},
                        {4096, 4},
                        {4096, 12},
                        {1 << 15, 0},
                        {1 << 15, 6},
                        {1 << 15, 20}}) {
        SCOPED_TRACE("n=" + std::to_string(n) + " D=" + std::to_string(D));
        const std::size_t N = n, columns = D + 1;
        const std::vector<double> x = random_signal(n, 7 * n + D);
        std::vector<double> table(N * columns, 0.0), twin(N * columns, 0.0);
        std::vector<double> scratch(9 * N + 1, nan), twin_scratch(13 * N, nan);
        cosine_packets::cospacket_decompose(x.data(), table.data(), scratch.data(),
                                            scratch.data() + 8 * N, scratch.data() + 8 * N + N / 2,
                                            D, n);
        slow::cospacket_decompose(x.data(), twin.data(), twin_scratch.data(), D, n);
        EXPECT_TRUE(BitIdentical(table, twin));

        if (D > log2_of(n)) continue;
        // A table with zeros and negative zeros among its values.
        std::vector<double> coefficients = random_signal(N * columns, 3 * n + D);
        for (std::size_t k = 0; k < coefficients.size(); k += 5) coefficients[k] = 0.0;
        for (std::size_t k = 2; k < coefficients.size(); k += 7) coefficients[k] = -0.0;
        std::vector<double> out(N, nan), twin_out(N, nan);
        std::vector<double> synthesis_scratch(11 * N, nan), twin_synthesis(14 * N, nan);
        double* r = synthesis_scratch.data();
        cosine_packets::cpsynthesis(coefficients.data(), n, D, out.data(), r + 10 * N,
                                    r + 10 * N + N / 2, r + 8 * N, r + 9 * N, r);
        slow::cpsynthesis(coefficients.data(), n, D, twin_out.data(), twin_synthesis.data());
        EXPECT_TRUE(BitIdentical(out, twin_out));
    }
}

struct Rejection {
    const char* plugin;
    std::vector<Array> inputs;
    int nlhs;
    std::string message;
};

TEST(Rejects, MessagesInCheckOrder)
{
    using testing_support::got;
    const std::string cd = "cospacket_decompose";
    const std::string cr = "cospacket_reconstruct";
    const Array x = Array::row({1, 2, 3, 4});
    const Array D = Array::scalar(1);
    const Array z = Array::scalar(0);
    std::vector<Rejection> cases = {
        {"cospacket_decompose", {}, 1, cd + " requires three input arguments."},
        {"cospacket_decompose", {x, D}, 1, cd + " requires three input arguments."},
        {"cospacket_decompose", {x, D, z, z}, 1, cd + " requires three input arguments."},
        {"cospacket_decompose",
         {Array::row({1, 2, 3}), D},
         2,
         cd + " requires three input arguments."},
        {"cospacket_decompose", {x, D, z}, 2, cd + " requires one output argument."},
        {"cospacket_decompose",
         {Array::row({1, 2, 3}), D, z},
         2,
         cd + " requires one output argument."},
        {"cospacket_decompose",
         {Array::row({1, 2, 3}), Array::zeros(0, 0), z},
         1,
         cd + " requires dyadic length" + got(1, 3)},
        {"cospacket_decompose", {x, Array::scalar(30.5), z}, 1, cd + " requires D <= 30"},
        {"cospacket_decompose", {x, Array::scalar(1e9), z}, 1, cd + " requires D <= 30"},
        {"cospacket_decompose", {x, Array::scalar(-2.5), z}, 1, cd + " requires D >= -1"},
        {"cospacket_decompose",
         {x, Array::zeros(1, 1, host::Kind::int32), z},
         1,
         cd + " requires real double input"},
        {"cospacket_reconstruct", {}, 1, cr + " requires one input argument."},
        {"cospacket_reconstruct", {x}, 2, cr + " requires one output argument."},
        {"cospacket_reconstruct", {Array::zeros(3, 1)}, 2, cr + " requires one output argument."},
        {"cospacket_reconstruct",
         {Array::zeros(4, 4)},
         1,
         cr + " requires D <= log_2(n)" + got(4, 4)},
        {"cospacket_reconstruct",
         {Array::zeros(1, 2)},
         1,
         cr + " requires D <= log_2(n)" + got(1, 2)},
        {"cospacket_reconstruct", {Array::zeros(4, 0)}, 1, cr + " requires D >= 0" + got(4, 0)},
    };
    // Sizes derived from n: the work arrays of 13n and 14n doubles, and the n x 31 table.
    using testing_support::moved;
    cases.push_back({"cospacket_decompose",
                     moved(Array::zeros(1 << 28, 1), Array::scalar(1), Array::scalar(0)), 1,
                     cd +
                         " requires n <= 2^27: its work arrays of 13n doubles must have fewer than "
                         "2^31 elements" +
                         got(1 << 28, 1)});
    cases.push_back({"cospacket_decompose",
                     moved(Array::zeros(1 << 27, 1), Array::scalar(30), Array::scalar(0)), 1,
                     cd + " requires fewer than 2^31 elements" + got(1 << 27, 1)});
    cases.push_back({"cospacket_reconstruct", moved(Array::zeros(1 << 28, 1)), 1,
                     cr +
                         " requires n <= 2^27: its work arrays of 14n doubles must have fewer than "
                         "2^31 elements" +
                         got(1 << 28, 1)});
    for (testing_support::Rejection& c :
         testing_support::integer_rejections(cd, {x, D, z}, 1, "depth"))
        cases.push_back({"cospacket_decompose", std::move(c.inputs), 1, c.message});
    // 4 x 0 has a power-of-two row count but no samples.
    for (auto [rows, cols] : {std::pair{0, 0}, {1, 0}, {0, 2}, {4, 0}, {1, 12}, {12, 2}, {3, 1}})
        cases.push_back({"cospacket_decompose",
                         {Array::zeros(rows, cols), D, z},
                         1,
                         cd + " requires dyadic length" + got(rows, cols)});
    for (auto [rows, cols] : {std::pair{0, 0}, {0, 1}, {3, 1}, {12, 2}})
        cases.push_back({"cospacket_reconstruct",
                         {Array::zeros(rows, cols)},
                         1,
                         cr + " requires dyadic length" + got(rows, cols)});
    for (host::Kind kind : {host::Kind::single, host::Kind::int32, host::Kind::logical,
                            host::Kind::chars, host::Kind::sparse_double,
                            host::Kind::complex_double, host::Kind::cell, host::Kind::structure}) {
        cases.push_back({"cospacket_decompose",
                         {Array::zeros(1, 4, kind), D, z},
                         1,
                         cd + " requires real double input"});
        cases.push_back({"cospacket_decompose",
                         {x, Array::zeros(1, 1, kind), z},
                         1,
                         cd + " requires real double input"});
        cases.push_back({"cospacket_reconstruct",
                         {Array::zeros(4, 2, kind)},
                         1,
                         cr + " requires real double input"});
    }

    for (const Rejection& r : cases) {
        SCOPED_TRACE(std::string(r.plugin) + ": " + r.message);
        std::vector<const mxArray*> inputs(r.inputs.begin(), r.inputs.end());
        testing_support::expect_rejection(r.plugin, inputs, r.nlhs, r.message);
    }
}

}  // namespace
