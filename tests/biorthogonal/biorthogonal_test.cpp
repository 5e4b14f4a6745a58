// symmetric_decompose and symmetric_reconstruct through our host, and their centred stages
// against slow twins written from the index formulas.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "biorthogonal/symmetric.h"
#include "host/inprocess_host.h"
#include "tests/support/slow_filters.h"
#include "tests/support/rejections.h"
#include "tests/support/testing.h"

namespace {

using host::Array;
using slow::mod;
using testing_support::BitIdentical;
using testing_support::expect_rejections;
using testing_support::Rejection;
using testing_support::Near;
using testing_support::random_signal;
using Vec = std::vector<double>;

// Round trips of well-conditioned biorthogonal pairs lose a few ulps per stage.
constexpr double kRoundTrip = 1e-12;
// Two inner products of up to 64 terms of the same sums in another order: a few ulps each.
constexpr double kTransposeDot = 1e-13;
// Far above any rounding: an even-length pair misses the signal by order 1.
constexpr double kNotReconstructed = 1e-6;

// Returning int keeps index arithmetic signed: expressions such as 2 * i + t - m / 2 go below
// zero, and an unsigned size would turn them into huge positive numbers before mod could wrap
// them.
int size(const Vec& v) { return static_cast<int>(v.size()); }

// Slow twins: every output a plain sum over the taps in increasing order, indices by mod.
Vec slow_downlopbs(const Vec& x, const Vec& h)
{
    // For odd m the middle tap m / 2 lands on the even sample 2i, with wrap-around at both ends.
    // With x = (1, 2, 3, 4) and the 5/3 filter h, output 0 reads samples -2 .. 2, that is 3, 4, 1,
    // 2, 3, and gives -0.375 + 1 + 0.75 + 0.5 - 0.375 = 1.5.
    const int n = size(x), m = size(h);
    Vec y(n < 2 ? 0 : n / 2);
    for (int i = 0; i < size(y); ++i) {
        double s = 0.0;
        // The order of the taps matters: the results are compared bit for bit, and floating-point
        // sums change with the order of their terms.
        for (int t = 0; t < m; ++t) s += h[t] * x[mod(2 * i + t - m / 2, n)];
        y[i] = s;
    }
    return y;
}

Vec slow_downhipbs(const Vec& x, const Vec& g)
{
    // Here the filter runs backwards over the samples, and for odd m its middle tap lands on the
    // odd sample 2i + 1, between the centres of the lowpass outputs. With x = (1, 2, 3, 4) and g =
    // (-0.5, 1, -0.5), output 1 reads samples 4, 3, 2, that is 1, 4, 3, and gives -0.5 + 4 - 1.5 =
    // 2.
    const int n = size(x), m = size(g);
    Vec y(n < 2 ? 0 : n / 2);
    for (int i = 0; i < size(y); ++i) {
        double s = 0.0;
        for (int t = 0; t < m; ++t) s += g[t] * x[mod(2 * i + (m + 1) / 2 - t, n)];
        y[i] = s;
    }
    return y;
}

Vec slow_uplopbs(const Vec& x, const Vec& h)
{
    // The offset c equals the m / 2 of slow_downlopbs for odd m, which makes this stage its
    // transpose. For even m it is one less, so the two stages no longer line up.
    const int n = size(x), m = size(h), c = (m + 1) / 2 - 1;
    Vec y(2 * n);
    for (int p = 0; p < 2 * n; ++p) {
        double s = 0.0;
        // Output p takes only the taps for which p + c - j is even, as if zeros stood between the
        // inputs. The halving is then exact, also for negative values, before mod wraps the index.
        // With x = (1.5, 3.5), h = (0.5, 1, 0.5) and p = 1, taps 0 and 2 count: 0.5 * 3.5 + 0.5 *
        // 1.5 = 2.5.
        for (int j = 0; j < m; ++j)
            if (mod(p + c - j, 2) == 0) s += h[j] * x[mod((p + c - j) / 2, n)];
        y[p] = s;
    }
    return y;
}

Vec slow_uphipbs(const Vec& x, const Vec& g)
{
    // The offset e equals the (m + 1) / 2 of slow_downhipbs for odd m and is one more for even m.
    // The tap index enters with a plus sign because the analysis stage ran its filter backwards.
    const int n = size(x), m = size(g), e = m / 2 + 1;
    Vec y(2 * n);
    for (int p = 0; p < 2 * n; ++p) {
        double s = 0.0;
        for (int j = 0; j < m; ++j)
            if (mod(p + j - e, 2) == 0) s += g[j] * x[mod((p + j - e) / 2, n)];
        y[p] = s;
    }
    return y;
}

using FastStage = void (*)(const double*, int, const double*, int, double*);

Vec fast(FastStage stage, const Vec& x, const Vec& f, int outputs)
{
    // The caller gives the output count because it depends on the stage: half the input when
    // decimating, twice the input otherwise.
    Vec y(outputs, -7.0);  // sentinel: every output must be written
    stage(x.data(), size(x), f.data(), size(f), y.data());
    return y;
}

struct StageCase {
    const char* name;
    FastStage fast;
    Vec (*slow)(const Vec&, const Vec&);
    // Chooses the output count: n / 2 values when true, none for a single sample, and 2n when
    // false.
    bool decimates;
};

const StageCase kStages[] = {{"downlopbs", biorthogonal::downlopbs, slow_downlopbs, true},
                             {"downhipbs", biorthogonal::downhipbs, slow_downhipbs, true},
                             {"uplopbs", biorthogonal::uplopbs, slow_uplopbs, false},
                             {"uphipbs", biorthogonal::uphipbs, slow_uphipbs, false}};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter. Without it the
// struct would be shown as raw bytes, pointers included.
void PrintTo(const StageCase& c, std::ostream* os) { *os << c.name; }

class Centred : public testing::TestWithParam<StageCase> {};

// Odd and even lengths, one tap, no taps, and filters that wrap once or many times.
TEST_P(Centred, MatchesSlowTwin)
{
    const StageCase& s = GetParam();
    // With m = 0 the sums are empty, so the outputs must be 0 and not the sentinel. With m = 33
    // and n = 1 or 2 the taps go round the signal many times. The seeds depend only on the
    // lengths, so a failure named by its trace can be repeated.
    for (int m : {0, 1, 2, 3, 4, 5, 7, 9, 10, 33}) {
        const Vec f = random_signal(m, 200 + m);
        for (int n : {1, 2, 4, 8, 16, 64}) {
            SCOPED_TRACE("m=" + std::to_string(m) + " n=" + std::to_string(n));
            const Vec x = random_signal(n, 300 + n);
            const int outputs = s.decimates ? (n < 2 ? 0 : n / 2) : 2 * n;
            EXPECT_TRUE(BitIdentical(fast(s.fast, x, f, outputs), s.slow(x, f)));
        }
    }
}

// The stage name becomes the end of the test name, so it may hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Stages, Centred, testing::ValuesIn(kStages),
                         [](const auto& info) { return std::string(info.param.name); });

double dot(const Vec& a, const Vec& b)
{
    // The length is taken from a alone, so b must be at least as long.
    double s = 0.0;
    for (int k = 0; k < size(a); ++k) s += a[k] * b[k];
    return s;
}

// For odd lengths each synthesis stage is the transpose of the analysis stage with the same
// filter: <A x, y> = <x, A^T y> for random x of 2n samples and y of n values.
TEST(Transpose, OddLengthSynthesisStages)
{
    const auto analysis_lo = [](const Vec& x, const Vec& f) { return slow_downlopbs(x, f); };
    // Even lengths are left out because their synthesis offsets differ by one from the analysis
    // offsets. The analysis side uses the slow twins and the synthesis side the library stages, so
    // an index error in either breaks the equality.
    for (int m : {1, 3, 5, 9, 21}) {
        const Vec f = random_signal(m, 400 + m);
        for (int n : {1, 2, 4, 32}) {
            SCOPED_TRACE("m=" + std::to_string(m) + " n=" + std::to_string(n));
            const Vec x = random_signal(2 * n, 500 + n), y = random_signal(n, 600 + n);
            EXPECT_NEAR(dot(analysis_lo(x, f), y), dot(x, fast(biorthogonal::uplopbs, y, f, 2 * n)), kTransposeDot);
            EXPECT_NEAR(dot(slow_downhipbs(x, f), y), dot(x, fast(biorthogonal::uphipbs, y, f, 2 * n)), kTransposeDot);
        }
    }
}

TEST(Known, MirrorSymmetricFilter)
{
    // The signs alternate outwards from a tap that keeps its sign: the middle one for odd lengths,
    // the left of the two middle ones for even lengths. So four taps start with a minus and six
    // with a plus. Only signs change, which is why exact comparison works.
    const auto mirror = [](const Vec& src) {
        Vec dst(src.size());
        biorthogonal::mirrorsymmfilt(src.data(), dst.data(), size(src));
        return dst;
    };
    EXPECT_EQ(mirror({0.5, 1, 0.5}), (Vec{-0.5, 1, -0.5}));
    EXPECT_EQ(mirror({1, 2, 3, 4}), (Vec{-1, 2, -3, 4}));
    EXPECT_EQ(mirror({1, 1}), (Vec{1, -1}));
    EXPECT_EQ(mirror({-3}), (Vec{-3}));
    EXPECT_EQ(mirror({1, 2, 3, 4, 5, 6}), (Vec{1, -2, 3, -4, 5, -6}));
    EXPECT_EQ(mirror({}), Vec{});
}

// The 5/3 pair: h = (-1, 2, 6, 2, -1)/8 and its dual f = (1, 2, 1)/2, whose sums multiply to 2.
const Vec kH53 = {-0.125, 0.25, 0.75, 0.25, -0.125};
// These taps and those of kH53 are binary fractions, so the small worked examples come out without
// rounding and can be compared with EXPECT_EQ.
const Vec kF53 = {0.5, 1, 0.5};

// The 9/7 pair (sums sqrt 2 each): the published analysis taps, and the dual taps solved from
// them so that the pair is biorthogonal to rounding.
const Vec kH97 = {0.03782845550726404, -0.023849465019556843, -0.11062440441843718,
                  0.37740285561283066, 0.8526986790088938,   0.37740285561283066,
                  -0.11062440441843718, -0.023849465019556843, 0.03782845550726404};
// The full digits matter: taps cut short would no longer be biorthogonal to rounding, and the
// round trips would miss kRoundTrip.
const Vec kF97 = {-0.06453888262924322, -0.040689417609763405, 0.41809227322294773,
                  0.7884856164052128,   0.41809227322294773,   -0.040689417609763405,
                  -0.06453888262924322};

// L is a double so that tests can pass fractional and out-of-range levels. One filter goes in as a
// row and the other as a column, which covers both orientations. The lowpass stage uses h, and the
// highpass filter is the mirror of f.
Array decompose(const Array& x, double L, const Vec& h, const Vec& f)
{
    Array out = host::call("symmetric_decompose", {x, Array::scalar(L), Array::row(h), Array::column(f)});
    EXPECT_EQ(host::arrays_left_behind(), 0);
    return out;
}

// The filters come in the same order as for decompose but swap roles: the lowpass stage uses f,
// and the highpass filter is the mirror of h.
Array reconstruct(const Array& wc, double L, const Vec& h, const Vec& f)
{
    Array out = host::call("symmetric_reconstruct", {wc, Array::scalar(L), Array::row(h), Array::column(f)});
    EXPECT_EQ(host::arrays_left_behind(), 0);
    return out;
}

TEST(Known, WorkedExample)
{
    const Array x = Array::row({1, 2, 3, 4});
    // With L = 1 one stage runs, and the two coarse values stand before the two details.
    EXPECT_EQ(decompose(x, 1, kH53, kF53).values(), (Vec{1.5, 3.5, 0, 2}));
    // The second stage reads only (1.5, 3.5) and wraps round it: the coarse value is 0.5 * 1.5 +
    // 0.5 * 3.5 = 2.5 and the detail is -0.75 + 3.5 - 0.75 = 2. The details 0 and 2 of the first
    // stage stay in place.
    EXPECT_EQ(decompose(x, 0, kH53, kF53).values(), (Vec{2.5, 2, 0, 2}));
    // The two halves of the synthesis stage, v = mirrorsymmfilt(h) = (-1, -2, 6, -2, -1)/8.
    const Vec v = {-0.125, -0.25, 0.75, -0.25, -0.125};
    // This half and the next add up to the signal: 1.5 - 0.5, 2.5 - 0.5, 3.5 - 0.5 and 2.5 + 1.5
    // give 1, 2, 3, 4.
    EXPECT_EQ(fast(biorthogonal::uplopbs, {1.5, 3.5}, kF53, 4), (Vec{1.5, 2.5, 3.5, 2.5}));
    EXPECT_EQ(fast(biorthogonal::uphipbs, {0, 2}, v, 4), (Vec{-0.5, -0.5, -0.5, 1.5}));
    EXPECT_EQ(reconstruct(Array::row({1.5, 3.5, 0, 2}), 1, kH53, kF53).values(), x.values());
    EXPECT_EQ(reconstruct(Array::row({2.5, 2, 0, 2}), 0, kH53, kF53).values(), x.values());
    // A constant has no details when g sums to zero.
    const Vec constant = decompose(Array::column(Vec(8, 3.0)), 0, kH53, kF53).values();
    // Entry 0 is the coarse value, so the comparison starts behind it.
    EXPECT_EQ(Vec(constant.begin() + 1, constant.end()), Vec(7, 0.0));
}

// The driver is the slow stages applied to ever shorter leading segments.
TEST(BitIdentical, DriversMatchSlowStages)
{
    // These random filters are no biorthogonal pair, so the signal is not expected to come back.
    // Only the arithmetic is compared, with one even and one odd length.
    const Vec h = random_signal(6, 1), f = random_signal(9, 2);
    for (int J : {0, 1, 3, 6}) {
        const int n = 1 << J;
        const Vec x = random_signal(n, J + 10);
        for (int L = 0; L <= J; ++L) {
            SCOPED_TRACE("J=" + std::to_string(J) + " L=" + std::to_string(L));
            Vec wc = x;
            // For n = 8 and L = 1 the segments are 8 and 4 long; for L = J no stage runs and wc
            // stays x.
            for (int nn = n; nn > (1 << L); nn /= 2) {
                const Vec part(wc.begin(), wc.begin() + nn);
                Vec g(f.size());
                biorthogonal::mirrorsymmfilt(f.data(), g.data(), size(f));
                const Vec lo = slow_downlopbs(part, h), hi = slow_downhipbs(part, g);
                std::copy(lo.begin(), lo.end(), wc.begin());
                // The details fill the upper half of the segment, and later stages, which work on
                // the lower half only, leave them alone.
                std::copy(hi.begin(), hi.end(), wc.begin() + nn / 2);
            }
            EXPECT_TRUE(BitIdentical(decompose(Array::column(x), L, h, f).values(), wc));

            // Synthesis starts from the 2^L coarse values; the details that join a segment of nn
            // values lie at nn .. 2nn - 1 of wc.
            Vec back(wc.begin(), wc.begin() + (1 << L));
            Vec v(h.size());
            biorthogonal::mirrorsymmfilt(h.data(), v.data(), size(h));
            for (int nn = 1 << L; nn < n; nn *= 2) {
                const Vec lo = slow_uplopbs(back, f);
                const Vec hi = slow_uphipbs(Vec(wc.begin() + nn, wc.begin() + 2 * nn), v);
                back.resize(2 * nn);
                // Both halves are summed in full before this one addition. Adding the highpass
                // terms straight into the lowpass sum would round differently and break the bit
                // comparison.
                for (int t = 0; t < 2 * nn; ++t) back[t] = lo[t] + hi[t];
            }
            EXPECT_TRUE(BitIdentical(reconstruct(Array::column(wc), L, h, f).values(), back));
        }
    }
}

struct PairCase {
    const char* name;
    Vec h, f;
};

// Odd-length pairs in both orders; the long filters wrap around the coarsest segments.
TEST(RoundTrip, OddPairsEveryLevel)
{
    const PairCase pairs[] = {{"5/3", kH53, kF53}, {"3/5", kF53, kH53}, {"9/7", kH97, kF97}, {"7/9", kF97, kH97}};
    for (const PairCase& p : pairs) {
        for (int J : {0, 1, 2, 3, 7}) {
            const int n = 1 << J;
            // The first n samples serve as a row signal, and all 2n as the two columns of a
            // matrix.
            const Vec x = random_signal(2 * n, J + 20);
            for (int L = 0; L <= J; ++L) {
                SCOPED_TRACE(std::string(p.name) + " J=" + std::to_string(J) + " L=" + std::to_string(L));
                const Array row = Array::row({x.begin(), x.begin() + n});
                EXPECT_TRUE(Near(reconstruct(decompose(row, L, p.h, p.f), L, p.h, p.f).values(), row.values(),
                                 kRoundTrip));
                // A 1 x 2 matrix is a row, which is read as one signal of two samples and not as
                // two columns of one.
                if (n == 1) continue;
                const Array matrix = Array::matrix(n, 2, x);
                EXPECT_TRUE(Near(reconstruct(decompose(matrix, L, p.h, p.f), L, p.h, p.f).values(), x,
                                 kRoundTrip));
            }
        }
    }
}

// Even lengths follow the same formulas but are no transposes: Haar does not come back.
TEST(RoundTrip, EvenHaarDoesNotReconstruct)
{
    const double r = 1 / std::sqrt(2.0);
    const Vec haar = {r, r};
    const Array x = Array::row({1, 2, 3, 4, 5, 6, 7, 9});
    // With two taps the averages join samples 2i - 1 and 2i while the details join 2i and 2i + 1,
    // so they do not form the usual Haar pairs.
    const Vec back = reconstruct(decompose(x, 0, haar, haar), 0, haar, haar).values();
    EXPECT_FALSE(Near(back, x.values(), kNotReconstructed));
}

TEST(Levels, ShapesRoundingAndOutOfRange)
{
    const Vec x = random_signal(16, 5);  // J = 4
    const Array column = Array::column(x);
    const auto forward = [&](double L) { return decompose(column, L, kH97, kF97).values(); };
    const auto inverse = [&](double L) { return reconstruct(column, L, kH97, kF97).values(); };
    // Halves round up here, not to the even neighbour: 2.5 acts as 3.
    EXPECT_TRUE(BitIdentical(forward(2.5), forward(3)));
    EXPECT_TRUE(BitIdentical(forward(-3), forward(0)));
    // The least 32-bit integer checks that clamping to 0 also holds at the end of the range.
    EXPECT_TRUE(BitIdentical(forward(-2147483648.0), forward(0)));
    // At L = J = 4 no stage runs, so the input must come back bit for bit; larger levels act the
    // same.
    EXPECT_TRUE(BitIdentical(forward(4), x));
    EXPECT_TRUE(BitIdentical(forward(77), x));
    EXPECT_TRUE(BitIdentical(inverse(1.5), inverse(2)));
    // Synthesis reads levels below 0 as 0 and above J as J, as the analysis produces them.
    EXPECT_TRUE(BitIdentical(inverse(-1), inverse(0)));
    EXPECT_TRUE(BitIdentical(inverse(-2147483648.0), inverse(0)));
    EXPECT_TRUE(BitIdentical(inverse(4), x));
    EXPECT_TRUE(BitIdentical(inverse(2147483647.0), x));

    const Array row = decompose(Array::row(x), 1, kH97, kF97);
    EXPECT_EQ(row.rows(), 1u);
    EXPECT_TRUE(BitIdentical(row.values(), forward(1)));
    // A single sample has J = 0, so it passes through unchanged and the filters have no effect.
    EXPECT_EQ(decompose(Array::scalar(5), 0, kH97, kF97).values(), Vec{5});
    EXPECT_EQ(reconstruct(Array::scalar(5), 0, kH97, kF97).values(), Vec{5});
    // Eight rows are a dyadic length, so a matrix without columns is accepted and gives an empty
    // result.
    EXPECT_EQ(decompose(Array::zeros(8, 0), 1, kH97, kF97).values().size(), 0u);
}

TEST(Rejects, MessagesInCheckOrder)
{
    const Array x = Array::row({1, 2, 3, 4});
    const Array L = Array::scalar(1);
    const Array h = Array::row(kH53), f = Array::row(kF53);
    for (const char* plugin : {"symmetric_decompose", "symmetric_reconstruct"}) {
        const std::string p = plugin;
        using testing_support::got;
        // Several cases carry more than one fault to fix the order of the checks: input count,
        // output count, dyadic length, then the types of the arguments. The 1 x 0 signal, for one,
        // comes with an empty level and a cell as filter, yet the length is what must be reported.
        std::vector<Rejection> cases = {
            {{x, L, h}, 1, p + " requires four input arguments."},
            {{x, L, h, f, f}, 1, p + " requires four input arguments."},
            {{Array::row({1, 2, 3})}, 2, p + " requires four input arguments."},
            {{x, L, h, f}, 2, p + " requires one output argument."},
            {{Array::row({1, 2, 3}), L, h, f}, 2, p + " requires one output argument."},
            {{Array::row({1, 2, 3}), L, h, f}, 1, p + " requires dyadic length" + got(1, 3)},
            {{Array::zeros(12, 2), L, h, f}, 1, p + " requires dyadic length" + got(12, 2)},
            {{Array::zeros(0, 0), L, h, f}, 1, p + " requires dyadic length" + got(0, 0)},
            {{Array::zeros(1, 0), Array::zeros(0, 0), h, Array::zeros(1, 1, host::Kind::cell)}, 1,
             p + " requires dyadic length" + got(1, 0)},
            {{Array::zeros(1, 4, host::Kind::single), L, h, f}, 1, p + " requires real double input"},
            {{Array::zeros(4, 1, host::Kind::complex_double), L, h, f}, 1, p + " requires real double input"},
            {{x, Array::zeros(1, 1, host::Kind::logical), h, f}, 1, p + " requires real double input"},
            {{x, L, Array::zeros(1, 3, host::Kind::sparse_double), f}, 1, p + " requires real double input"},
            {{x, L, h, Array::zeros(1, 3, host::Kind::int32)}, 1, p + " requires real double input"},
        };
        // The 1 is the zero-based position of the level in the argument list, where the helper
        // puts its malformed values.
        for (Rejection& c : testing_support::integer_rejections(p, {x, L, h, f}, 1, "level"))
            cases.push_back(std::move(c));
        expect_rejections(plugin, cases);
    }
}

}  // namespace
