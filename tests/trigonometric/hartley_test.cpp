// The Hartley-based kernels against their plain form and against direct sums, their table cache,
// and the plug-ins cosine_type2, cosine_type3, sine_type2 and sine_type3 through our host against
// the slow twins of the route they take.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "host/inprocess_host.h"
#include "kernels/dct4.h"
#include "kernels/hartley.h"
#include "tests/support/rejections.h"
#include "tests/support/testing.h"
#include "tests/trigonometric/slow_hartley.h"
#include "tests/trigonometric/slow_split.h"
#include "trigonometric/route.h"

namespace {

using host::Array;
using testing_support::BitIdentical;
using testing_support::Near;
using testing_support::random_signal;

using Vector = std::vector<double>;
using Kernel = void (*)(double*, double*, int, double*);

// A fresh table area as the gateways make it: 2N zeros (at least one).
Vector fresh_table(int n) { return Vector(n < 2 ? 1 : 2 * n, 0.0); }

int log2_of(std::size_t n)
{
    int m = 0;
    while ((std::size_t{1} << m) < n) ++m;
    return m;
}

Vector run(Kernel kernel, Vector x)
{
    Vector t(x.size()), q = fresh_table(static_cast<int>(x.size()));
    kernel(x.data(), t.data(), log2_of(x.size()), q.data());
    return x;
}

Vector run_hartley(Vector x)
{
    Vector q = fresh_table(static_cast<int>(x.size()));
    kernels::hartley(x.data(), log2_of(x.size()), q.data());
    return x;
}

struct KernelCase {
    const char* name;
    Kernel kernel;
};
const KernelCase kKernels[] = {
    {"dct", kernels::dct}, {"idct", kernels::idct}, {"dst", kernels::dst}, {"idst", kernels::idst}};

// ---- Known values at the smallest lengths ----

TEST(Known, SingleValueUnchanged)
{
    EXPECT_TRUE(BitIdentical(run_hartley({-2.5}), {-2.5}));
    for (const KernelCase& k : kKernels) {
        SCOPED_TRACE(k.name);
        EXPECT_TRUE(BitIdentical(run(k.kernel, {-2.5}), {-2.5}));
    }
}

TEST(Known, TwoValuesSumAndDifference)
{
    const double c = 0.7071067811865476, a = 3.0, b = -1.25;
    const Vector expected = {(a + b) * c, (a - b) * c};
    EXPECT_TRUE(BitIdentical(run_hartley({a, b}), expected));
    EXPECT_TRUE(BitIdentical(run(kernels::dct, {a, b}), expected));
    EXPECT_TRUE(BitIdentical(run(kernels::dst, {a, b}), expected));
}

TEST(Known, FourValues)
{
    const double r = std::sqrt(2.0), c1 = std::cos(M_PI / 8) / r, c3 = std::cos(3 * M_PI / 8) / r;
    EXPECT_TRUE(BitIdentical(run_hartley({1, 0, 0, 0}), {0.5, 0.5, 0.5, 0.5}));
    EXPECT_TRUE(BitIdentical(run(kernels::dct, {1, 1, 1, 1}), {2, 0, 0, 0}));
    // A few roundings of the factors and sums.
    constexpr double kFewUlps = 1e-15;
    EXPECT_TRUE(Near(run(kernels::dct, {1, 0, 0, 0}), {0.5, c1, 0.5, c3}, kFewUlps));
    EXPECT_TRUE(Near(run(kernels::dst, {1, 0, 0, 0}), {c3, 0.5, c1, 0.5}, kFewUlps));
}

// ---- Accuracy against direct sums in long double ----

constexpr long double kPiL = 3.141592653589793238462643383279502884L;

// cos and sin of pi r / 2N for r = 0 .. 4N - 1: every angle the sums below need.
struct Angles {
    std::vector<long double> c, s;
    explicit Angles(int n) : c(4 * n), s(4 * n)
    {
        for (int r = 0; r < 4 * n; ++r) {
            c[r] = std::cos(kPiL * r / (2.0L * n));
            s[r] = std::sin(kPiL * r / (2.0L * n));
        }
    }
};

enum class Sum { hartley, dct, idct, dst, idst };

// The transform of x straight from its defining sum.
Vector direct(Sum sum, const Vector& x)
{
    const int n = static_cast<int>(x.size());
    const Angles a(n);
    const long wrap = 4L * n;
    const auto c = [n](int k) { return std::sqrt((k == 0 ? 1.0L : 2.0L) / n); };
    const auto d = [n](int k) { return std::sqrt((k == n - 1 ? 1.0L : 2.0L) / n); };
    Vector out(n);
    for (int k = 0; k < n; ++k) {
        long double acc = 0;
        for (int j = 0; j < n; ++j) {
            switch (sum) {
                case Sum::hartley: {
                    const long r = 4L * j * k % wrap;
                    acc += x[j] * (a.c[r] + a.s[r]) / std::sqrt(static_cast<long double>(n));
                    break;
                }
                case Sum::dct:
                    acc += c(k) * x[j] * a.c[(2L * j + 1) * k % wrap];
                    break;
                case Sum::idct:
                    acc += c(j) * x[j] * a.c[(2L * k + 1) * j % wrap];
                    break;
                case Sum::dst:
                    acc += d(k) * x[j] * a.s[(2L * j + 1) * (k + 1) % wrap];
                    break;
                case Sum::idst:
                    acc += d(j) * x[j] * a.s[(2L * k + 1) * (j + 1) % wrap];
                    break;
            }
        }
        out[k] = static_cast<double>(acc);
    }
    return out;
}

double max_abs(const Vector& x)
{
    double m = 0;
    for (double v : x) m = std::max(m, std::abs(v));
    return m;
}

// Tolerances relative to the largest input. Each table angle is rounded once, so the tables add
// only an ulp or so, at every length (summed angles had reached 4.4e-14 at N = 4096).
double accuracy_tolerance(int) { return 4e-15; }
double round_trip_tolerance(int) { return 3e-15; }

TEST(Accuracy, AgainstDirectSums)
{
    const std::pair<Sum, Kernel> cases[] = {{Sum::dct, kernels::dct},
                                            {Sum::idct, kernels::idct},
                                            {Sum::dst, kernels::dst},
                                            {Sum::idst, kernels::idst}};
    for (int m = 0; m <= 12; ++m) {
        const int n = 1 << m;
        const Vector x = random_signal(n, 100 + m);
        const double scale = max_abs(x) * accuracy_tolerance(n);
        SCOPED_TRACE("N=" + std::to_string(n));
        EXPECT_TRUE(Near(run_hartley(x), direct(Sum::hartley, x), scale)) << "hartley";
        for (const auto& [sum, kernel] : cases)
            EXPECT_TRUE(Near(run(kernel, x), direct(sum, x), scale)) << static_cast<int>(sum);
    }
}

TEST(RoundTrip, InverseAfterForwardAndHartleyTwice)
{
    for (int m = 0; m <= 12; ++m) {
        const int n = 1 << m;
        const Vector x = random_signal(n, 200 + m);
        const double tolerance = max_abs(x) * round_trip_tolerance(n);
        SCOPED_TRACE("N=" + std::to_string(n));
        EXPECT_TRUE(Near(run_hartley(run_hartley(x)), x, tolerance)) << "hartley twice";
        EXPECT_TRUE(Near(run(kernels::idct, run(kernels::dct, x)), x, tolerance)) << "idct(dct)";
        EXPECT_TRUE(Near(run(kernels::idst, run(kernels::dst, x)), x, tolerance)) << "idst(dst)";
        EXPECT_TRUE(Near(run(kernels::dct, run(kernels::idct, x)), x, tolerance)) << "dct(idct)";
    }
}

// ---- The sine transforms are the cosine transforms of the sign-alternated, reversed data ----

TEST(BitIdentical, SineThroughCosine)
{
    for (int m : {1, 2, 3, 6, 10}) {
        const int n = 1 << m;
        SCOPED_TRACE("N=" + std::to_string(n));
        const Vector x = random_signal(n, 300 + m);
        Vector alternated = x, reversed(x.rbegin(), x.rend());
        for (int j = 1; j < n; j += 2) alternated[j] = -alternated[j];

        const Vector c = run(kernels::dct, alternated);
        EXPECT_TRUE(BitIdentical(run(kernels::dst, x), Vector(c.rbegin(), c.rend())));

        Vector s = run(kernels::idct, reversed);
        for (int j = 1; j < n; j += 2) s[j] = -s[j];
        EXPECT_TRUE(BitIdentical(run(kernels::idst, x), s));
    }
}

// ---- The fast Hartley kernel against its plain form ----

struct Fixture {
    const char* name;
    Vector (*make)(int n);
};
const Fixture kFixtures[] = {
    {"random", [](int n) { return random_signal(n, n); }},
    {"spike at 0",
     [](int n) {
         Vector x(n);
         x[0] = 1;
         return x;
     }},
    {"spike at n-1",
     [](int n) {
         Vector x(n);
         x[n - 1] = 1;
         return x;
     }},
    {"huge, tiny, signed zeros",  // overflow to inf and NaN, subnormal quotients
     [](int n) {
         const double v[] = {1.7e308, -1.7e308, 4.9e-324, -2.2e-308, -0.0, 0.0, 1e-310, 3.0};
         Vector x(n);
         for (int k = 0; k < n; ++k) x[k] = v[(k * 5 + k / 8) % 8];
         return x;
     }},
};

TEST(BitIdentical, HartleyMatchesPlainForm)
{
    for (const Fixture& f : kFixtures) {
        for (int m = 0; m <= 17; ++m) {
            const int n = 1 << m;
            SCOPED_TRACE(std::string(f.name) + " N=" + std::to_string(n));
            Vector fast = f.make(n), plain = fast;
            Vector q_fast = fresh_table(n), q_plain = q_fast;
            kernels::hartley(fast.data(), m, q_fast.data());
            slow::hartley(plain.data(), m, q_plain.data());
            EXPECT_TRUE(BitIdentical(fast, plain));
            // The plain form builds the Hartley twiddles only: q[0 .. N/2 - 4].
            const std::size_t twiddles = n < 8 ? q_fast.size() : n / 2 - 3;
            EXPECT_TRUE(BitIdentical(Vector(q_fast.begin(), q_fast.begin() + twiddles),
                                     Vector(q_plain.begin(), q_plain.begin() + twiddles)))
                << "tables";
        }
    }
}

TEST(BitIdentical, CosineTransformsMatchPlainForm)
{
    const std::pair<Kernel, Kernel> pairs[] = {{kernels::dct, slow::dct},
                                               {kernels::idct, slow::idct}};
    for (const Fixture& f : kFixtures) {
        for (int m = 0; m <= 17; ++m) {
            const int n = 1 << m;
            for (const auto& [fast_kernel, plain_kernel] : pairs) {
                SCOPED_TRACE(std::string(f.name) + " N=" + std::to_string(n) +
                             (fast_kernel == kernels::dct ? " dct" : " idct"));
                Vector fast = f.make(n), plain = fast, t_fast(n), t_plain(n);
                Vector q_fast = fresh_table(n), q_plain = q_fast;
                fast_kernel(fast.data(), t_fast.data(), m, q_fast.data());
                plain_kernel(plain.data(), t_plain.data(), m, q_plain.data());
                EXPECT_TRUE(BitIdentical(fast, plain));
            }
        }
    }
}

// ---- The table cache ----

// Whether q[i] holds a table entry of length n: the twiddles of the block lengths n, n/2, .. 16
// (B/2 - 4 each) from q[1] on, the butterfly factors from q[N] on; none between.
bool in_table(std::size_t i, int n)
{
    std::size_t twiddles = 0;
    for (int B = n; B >= 16; B /= 2) twiddles += B / 2 - 4;
    return i <= twiddles || i >= static_cast<std::size_t>(n);
}

// Runs kernel on x with the table area q as it stands.
Vector run_on(Kernel kernel, Vector x, Vector& q)
{
    Vector t(x.size());
    kernel(x.data(), t.data(), log2_of(x.size()), q.data());
    return x;
}

TEST(Cache, SecondCallReusesTables)
{
    for (const KernelCase& k : kKernels) {
        for (int m : {3, 4, 10}) {
            const int n = 1 << m;
            SCOPED_TRACE(std::string(k.name) + " N=" + std::to_string(n));
            const Vector x = random_signal(n, 400 + m);
            Vector q = fresh_table(n);
            const Vector first = run_on(k.kernel, x, q);
            EXPECT_EQ(q[0], n);
            const Vector built = q;
            EXPECT_TRUE(BitIdentical(run_on(k.kernel, x, q), first));
            EXPECT_TRUE(BitIdentical(q, built));

            // With q[0] = N (any fraction is truncated away) the tables are read as they stand:
            // spoiled tables spoil the result.
            Vector spoiled = built;
            for (std::size_t i = 1; i < spoiled.size(); ++i) spoiled[i] *= 0.5;  // in_table or not
            spoiled[0] = n + 0.75;
            EXPECT_FALSE(BitIdentical(run_on(k.kernel, x, spoiled), first));
            // Any other first entry rebuilds them.
            for (double key : {0.0, n - 0.25, n + 1.0, -1.0 * n, std::nan(""), 1e300}) {
                SCOPED_TRACE(key);
                for (std::size_t i = 1; i < spoiled.size(); ++i)
                    if (in_table(i, n)) spoiled[i] = 1e9;
                spoiled[0] = key;
                EXPECT_TRUE(BitIdentical(run_on(k.kernel, x, spoiled), first));
                EXPECT_TRUE(BitIdentical(spoiled, built));
            }
        }
    }
}

Vector hartley_on(Vector x, Vector& q)
{
    kernels::hartley(x.data(), log2_of(x.size()), q.data());
    return x;
}

TEST(Cache, OtherLengthRebuilds)
{
    // One area, lengths and kernels in turn: each result as from a fresh area. N = 2 and 4 write
    // factors over the twiddles of a longer length, and hartley alone is followed by dct at its
    // length: each must leave a key that matches what the area holds.
    Vector q = fresh_table(1 << 11);
    for (int m : {6, 7, 6, 11, 3, 8, 1, 8, 2, 8, 0, 8}) {
        const int n = 1 << m;
        SCOPED_TRACE("N=" + std::to_string(n));
        const Vector x = random_signal(n, 500 + m);
        EXPECT_TRUE(BitIdentical(hartley_on(x, q), run_hartley(x)));
        EXPECT_TRUE(BitIdentical(run_on(kernels::dct, x, q), run(kernels::dct, x)));
        EXPECT_TRUE(BitIdentical(run_on(kernels::idst, x, q), run(kernels::idst, x)));
    }
}

TEST(Cache, HartleyWritesNoTablesBelowEight)
{
    for (int m : {0, 1, 2}) {
        Vector x = random_signal(1 << m, 600 + m), q(6, 0.0);
        kernels::hartley(x.data(), m, q.data());
        EXPECT_TRUE(BitIdentical(q, Vector(6, 0.0)));
    }
}

// ---- The plug-ins through our host ----

// The plug-ins' route (trigonometric/route.h) in its slow twins: below 2^8, and for values too
// large for the Hartley stages, the split into DCT-IVs, else the plain form of the Hartley
// kernels, the sine types through the cosine ones (the sign changes and reversals are exact).
template <bool inverse, bool sine>
Vector slow_route(const Vector& x)
{
    const int n = static_cast<int>(x.size()), m = log2_of(x.size());
    if (!trigonometric::takes_hartley_route(x.data(), m))
        return inverse ? slow::cosine_type3(x, sine) : slow::cosine_type2(x, sine);
    Vector y = x, t(x.size()), q = fresh_table(n);
    // The DST-II reads (-1)^j x_j into the DCT-II and its outputs backwards; the DST-III undoes
    // that.
    const auto alternate = [&y] {
        for (std::size_t j = 1; j < y.size(); j += 2) y[j] = -y[j];
    };
    const auto reverse = [&y] { std::reverse(y.begin(), y.end()); };
    if (sine && inverse) reverse();
    if (sine && !inverse) alternate();
    (inverse ? slow::idct : slow::dct)(y.data(), t.data(), m, q.data());
    if (sine && inverse) alternate();
    if (sine && !inverse) reverse();
    return y;
}

struct PluginCase {
    const char* name;
    Vector (*kernel)(const Vector&);
};
const PluginCase kPlugins[] = {{"cosine_type2", slow_route<false, false>},
                               {"cosine_type3", slow_route<true, false>},
                               {"sine_type2", slow_route<false, true>},
                               {"sine_type3", slow_route<true, true>}};

Array call_plugin(const char* name, const Array& x)
{
    Array out = host::call(name, {x});
    EXPECT_EQ(host::arrays_left_behind(), 0);
    return out;
}

TEST(Plugins, RowColumnAndEveryColumnOfMatrix)
{
    for (const PluginCase& p : kPlugins) {
        // Both sides of the change of route at 2^8.
        for (int m : {0, 1, 2, 5, 7, 8, 10}) {
            const int n = 1 << m;
            SCOPED_TRACE(std::string(p.name) + " n=" + std::to_string(n));
            const Vector x = random_signal(n, 700 + m), expected = p.kernel(x);
            const Array row = call_plugin(p.name, Array::row(x));
            EXPECT_EQ(row.rows(), 1u);
            EXPECT_TRUE(BitIdentical(row.values(), expected));
            const Array column = call_plugin(p.name, Array::column(x));
            EXPECT_EQ(column.cols(), 1u);
            EXPECT_TRUE(BitIdentical(column.values(), expected));
            if (n == 1) continue;  // a 1 x 3 input is a row of three
            // Three columns, each transformed as a signal of its own.
            Vector three = x, every = expected;
            for (int c = 1; c < 3; ++c) {
                const Vector column = random_signal(n, 900 + 10 * m + c);
                three.insert(three.end(), column.begin(), column.end());
                const Vector y = p.kernel(column);
                every.insert(every.end(), y.begin(), y.end());
            }
            const Array matrix = call_plugin(p.name, Array::matrix(n, 3, three));
            EXPECT_EQ(matrix.rows(), static_cast<std::size_t>(n));
            EXPECT_EQ(matrix.cols(), 3u);
            EXPECT_TRUE(BitIdentical(matrix.values(), every));
        }
    }
}

TEST(Plugins, KnownValuesAndInverses)
{
    const double c = 0.7071067811865476;
    const Array ones = Array::row({1, 1, 1, 1});
    EXPECT_EQ(call_plugin("cosine_type2", ones).values(),
              Vector({2, 0, 0, 0}));  // zeros of either sign
    EXPECT_TRUE(
        BitIdentical(call_plugin("sine_type2", Array::row({3, 1})).values(), {4 * c, 2 * c}));
    const Vector x = random_signal(64, 800);
    const Array cosine = call_plugin("cosine_type3", call_plugin("cosine_type2", Array::row(x)));
    const Array sine = call_plugin("sine_type3", call_plugin("sine_type2", Array::row(x)));
    EXPECT_TRUE(Near(cosine.values(), x, round_trip_tolerance(64)));
    EXPECT_TRUE(Near(sine.values(), x, round_trip_tolerance(64)));
}

TEST(Plugins, LargeValuesStayFiniteOnEitherRoute)
{
    // Below 2^1021 in magnitude every output is finite at every length: from 2^8 the columns with
    // a finite n |x[i]| of 2^1021 or more take the split route, where the Hartley stages' sums
    // would overflow. A matrix whose columns take different routes: values just on either side
    // of the bound, and an infinity and a NaN, which leave the choice to the other values.
    for (int m : {8, 10, 16}) {
        const int n = 1 << m;
        const double bound = std::ldexp(1.0, 1021 - m);
        Vector x = random_signal(n, 960 + m), columns;
        for (double peak : {std::ldexp(1.0, 1020), bound, std::nextafter(bound, 0.0), 1.0, HUGE_VAL,
                            std::nan("")}) {
            Vector column = x;
            column[n / 3] = peak;
            columns.insert(columns.end(), column.begin(), column.end());
        }
        const int ncols = static_cast<int>(columns.size()) / n;
        for (const PluginCase& p : kPlugins) {
            SCOPED_TRACE(std::string(p.name) + " n=" + std::to_string(n));
            const Vector out = call_plugin(p.name, Array::matrix(n, ncols, columns)).values();
            Vector expected;
            for (int c = 0; c < ncols; ++c) {
                const Vector y =
                    p.kernel(Vector(columns.begin() + c * n, columns.begin() + (c + 1) * n));
                expected.insert(expected.end(), y.begin(), y.end());
            }
            EXPECT_TRUE(BitIdentical(out, expected));
            for (int c = 0; c < 4; ++c)
                for (int i = 0; i < n; ++i)
                    ASSERT_TRUE(std::isfinite(out[c * n + i])) << "column " << c << " i=" << i;
        }
    }
}

TEST(Plugins, TablesKeptBetweenCallsAcrossThreads)
{
    // The plug-ins keep built tables between calls, a few lengths at a time: every call, whether
    // it finds its length kept or evicted by others (2^21's 48 MiB push several out), from four
    // threads at once, must give what the kernel gives with a fresh table area.
    const int lengths[] = {3, 21, 7, 10, 12, 14, 16, 17, 18, 19, 20, 3, 7, 20, 0, 1, 2};
    std::vector<std::pair<int, Vector>> expected;
    for (int m : {0, 1, 2, 3, 7, 10, 12, 14, 16, 17, 18, 19, 20, 21}) {
        const Vector x = random_signal(1 << m, 900 + m);
        expected.emplace_back(m, kPlugins[m % 4].kernel(x));
    }
    const auto expected_for = [&](int m) -> const Vector& {
        for (const auto& [length, values] : expected)
            if (length == m) return values;
        throw std::logic_error("no such length");
    };
    std::vector<std::string> failures[4];
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < 17; ++i) {
                const int m = lengths[(i + 5 * t) % 17];
                const Array out = host::call(kPlugins[m % 4].name,
                                             {Array::column(random_signal(1 << m, 900 + m))});
                if (!BitIdentical(out.values(), expected_for(m)))
                    failures[t].push_back(std::string(kPlugins[m % 4].name) +
                                          " m=" + std::to_string(m));
            }
        });
    }
    for (std::thread& t : threads) t.join();
    for (const auto& f : failures)
        for (const std::string& call : f) ADD_FAILURE() << call;
}

TEST(Plugins, LongerThanTheCacheKeepsBuildTheirOwnTables)
{
    // 2^23 points: the tables are built in the call's scratch, which is then given back.
    const int m = 23;
    const Vector x = random_signal(1 << m, 950);
    for (const PluginCase& p : {kPlugins[0], kPlugins[3]}) {
        SCOPED_TRACE(p.name);
        EXPECT_TRUE(BitIdentical(call_plugin(p.name, Array::column(x)).values(), p.kernel(x)));
    }
}

struct Rejection {
    std::vector<Array> inputs;
    int nlhs;
    std::string message;  // after the plug-in's name
};

std::vector<Rejection> rejections()
{
    const Array x = Array::row({1, 2, 3, 4}), odd = Array::row({1, 2, 3});
    std::vector<Rejection> r;
    r.push_back({{}, 1, " requires one input argument."});
    r.push_back({{x, x}, 1, " requires one input argument."});
    // The input count comes before the output count, and both before the length.
    r.push_back({{odd, x}, 2, " requires one input argument."});
    r.push_back({{x}, 3, " requires one output argument."});
    r.push_back({{x}, 2, " requires one output argument."});
    r.push_back({{odd}, 2, " requires one output argument."});
    // No rows; one row and no columns; n x 0, which holds no values to transform.
    for (auto [rows, cols] :
         {std::pair{0, 0}, {1, 0}, {0, 4}, {2, 0}, {16, 0}, {1, 12}, {12, 2}, {3, 1}})
        r.push_back({{Array::zeros(rows, cols)},
                     1,
                     " requires dyadic length" + testing_support::got(rows, cols)});
    using host::Kind;
    for (Kind kind : {Kind::single, Kind::int32, Kind::logical, Kind::chars, Kind::sparse_double,
                      Kind::complex_double, Kind::cell, Kind::structure})
        r.push_back({{Array::zeros(1, 4, kind)}, 1, " requires real double input"});
    // The type is checked before the length.
    r.push_back({{Array::zeros(1, 3, host::Kind::single)}, 1, " requires real double input"});
    return r;
}

TEST(Rejects, MessagesInCheckOrder)
{
    for (const PluginCase& p : kPlugins) {
        for (const Rejection& r : rejections()) {
            const std::string message = p.name + r.message;
            SCOPED_TRACE(message);
            std::vector<const mxArray*> inputs;
            for (const Array& a : r.inputs) inputs.push_back(a);
            testing_support::expect_rejection(p.name, inputs, r.nlhs, message);
        }
    }
}

}  // namespace
