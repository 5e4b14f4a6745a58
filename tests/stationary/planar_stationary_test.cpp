// planar_stationary_decompose and planar_stationary_reconstruct through our host: the table against
// its slow twin built from every circular shift of the image, the synthesis against its slow twin
// and against the mean of the shifted planar syntheses, translation invariance, round trips and
// rejections.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "host/inprocess_host.h"
#include "tests/support/rejections.h"
#include "tests/support/slow_filters.h"
#include "tests/support/table_cases.h"
#include "tests/support/testing.h"

namespace {

using host::Array;
using testing_support::BitIdentical;
using testing_support::expect_rejections;
using testing_support::got;
using testing_support::Near;
using testing_support::orthonormal_filter;
using testing_support::random_signal;
using testing_support::Rejection;
using Vector = std::vector<double>;

// Round trips of orthonormal filters lose a few ulps per stage and axis.
constexpr double kRoundTrip = 1e-12;

Array decompose(const Array& x, double L, const Vector& h)
{
    return table_cases::analyse("planar_stationary_decompose", x, L, h);
}
Array reconstruct(const Array& table, const Vector& h)
{
    return table_cases::synthesise("planar_stationary_reconstruct", table, h);
}

// A k x k image, column-major.
struct Image {
    int k = 0;
    Vector v;
    Image() = default;
    explicit Image(int side) : k(side), v(static_cast<std::size_t>(side) * side, 0.0) {}
    double& operator()(int r, int c) { return v[r + static_cast<std::size_t>(c) * k]; }
    double operator()(int r, int c) const { return v[r + static_cast<std::size_t>(c) * k]; }
};

Image random_image(int n, int seed)
{
    Image x(n);
    x.v = random_signal(n * n, seed);
    return x;
}

// y(r, c) = x(r - a, c - b), indices mod n: down by a rows, right by b columns.
Image rolled(const Image& x, int a, int b)
{
    Image y(x.k);
    for (int c = 0; c < x.k; ++c)
        for (int r = 0; r < x.k; ++r) y(r, c) = x(slow::mod(r - a, x.k), slow::mod(c - b, x.k));
    return y;
}

// The `digits` low binary digits of b in reverse order.
int reversed(int b, int digits)
{
    int r = 0;
    for (int d = 0; d < digits; ++d) r |= ((b >> d) & 1) << (digits - 1 - d);
    return r;
}

// One stage of the planar transform with the slow kernels: every column split, then every row of
// both halves. The subbands: coarse, high-pass down the columns, along the rows, both ways.
struct Subbands {
    Image coarse, down_columns, along_rows, both;
};
Subbands slow_stage(const Image& x, const Vector& h)
{
    const Vector g = slow::mirrorfilt(h);
    const int k = x.k, hk = k / 2;
    Image low(k), high(k);  // rows 0 .. hk - 1 used
    for (int c = 0; c < k; ++c) {
        const Vector column(x.v.begin() + c * k, x.v.begin() + (c + 1) * k);
        const Vector lo = slow::downlo(column, h), hi = slow::downhi(column, g);
        for (int r = 0; r < hk; ++r) low(r, c) = lo[r], high(r, c) = hi[r];
    }
    Subbands s{Image(hk), Image(hk), Image(hk), Image(hk)};
    for (int r = 0; r < hk; ++r) {
        Vector lrow(k), hrow(k);
        for (int c = 0; c < k; ++c) lrow[c] = low(r, c), hrow[c] = high(r, c);
        const Vector ll = slow::downlo(lrow, h), lh = slow::downhi(lrow, g);
        const Vector hl = slow::downlo(hrow, h), hh = slow::downhi(hrow, g);
        for (int c = 0; c < hk; ++c) {
            s.coarse(r, c) = ll[c];
            s.along_rows(r, c) = lh[c];
            s.down_columns(r, c) = hl[c];
            s.both(r, c) = hh[c];
        }
    }
    return s;
}

// Plane p of a table of n x n planes, and block (a, b) of `blocks` x `blocks` of it.
Image plane(const Vector& table, int n, int p)
{
    Image q(n);
    std::copy_n(table.begin() + static_cast<std::ptrdiff_t>(p) * n * n, n * n, q.v.begin());
    return q;
}
Image block(const Image& q, int blocks, int a, int b)
{
    const int k = q.k / blocks;
    Image out(k);
    for (int c = 0; c < k; ++c)
        for (int r = 0; r < k; ++r) out(r, c) = q(a * k + r, b * k + c);
    return out;
}
void place(Vector& table, int n, int p, int blocks, int a, int b, const Image& s)
{
    const int k = n / blocks;
    for (int c = 0; c < k; ++c)
        for (int r = 0; r < k; ++r)
            table[static_cast<std::size_t>(p) * n * n + (a * k + r) +
                  static_cast<std::size_t>(b * k + c) * n] = s(r, c);
}

// The table from its definition: for every stage l and every shift (a, b), 0 <= a, b < 2^l, the
// plain planar pyramid of the image rolled by (a, b) down to stage l, its subbands placed in block
// (reversed(a), reversed(b)) of the stage's planes, and for l = D its coarse values in plane 0.
Vector slow_table(const Image& x, int D, const Vector& h)
{
    const int n = x.k;
    Vector table(static_cast<std::size_t>(n) * n * (3 * D + 1));
    if (D == 0) return x.v;
    for (int l = 1; l <= D; ++l) {
        const int blocks = 1 << l;
        for (int a = 0; a < blocks; ++a) {
            for (int b = 0; b < blocks; ++b) {
                Subbands s{rolled(x, a, b), {}, {}, {}};
                for (int stage = 1; stage <= l; ++stage) s = slow_stage(s.coarse, h);
                const int ra = reversed(a, l), rb = reversed(b, l);
                place(table, n, 3 * l - 2, blocks, ra, rb, s.down_columns);
                place(table, n, 3 * l - 1, blocks, ra, rb, s.along_rows);
                place(table, n, 3 * l, blocks, ra, rb, s.both);
                if (l == D) place(table, n, 0, blocks, ra, rb, s.coarse);
            }
        }
    }
    return table;
}

// The merge of one block of w values from its halves, as the synthesis writes it:
// 0.5 (((uplo(c0)[t] + uplo(c1)[t + 1]) + uphi(d0)[t]) + uphi(d1)[t + 1]), indices mod w.
Vector slow_merge(const Vector& coarse, const Vector& detail, const Vector& h)
{
    const Vector g = slow::mirrorfilt(h);
    const int w = static_cast<int>(coarse.size()), hw = w / 2;
    const Vector c0 = slow::uplo(Vector(coarse.begin(), coarse.begin() + hw), h);
    const Vector c1 = slow::uplo(Vector(coarse.begin() + hw, coarse.end()), h);
    const Vector d0 = slow::uphi(Vector(detail.begin(), detail.begin() + hw), g);
    const Vector d1 = slow::uphi(Vector(detail.begin() + hw, detail.end()), g);
    Vector out(w);
    for (int t = 0; t < w; ++t) {
        const int next = slow::mod(t + 1, w);
        out[t] = 0.5 * (((c0[t] + c1[next]) + d0[t]) + d1[next]);
    }
    return out;
}

// The synthesis from its formula: at stage l, blocks of w = n / 2^(l-1), the rows of every block
// of (coarse, along the rows) and of (down the columns, both ways) merged, then the columns of
// every block of the two results.
Vector slow_synthesis(const Vector& table, int n, int D, const Vector& h)
{
    Image coarse = plane(table, n, 0);
    for (int l = D; l >= 1; --l) {
        const int w = n >> (l - 1);
        const auto merge_rows = [&](const Image& lo, const Image& hi) {
            Image out(n);
            for (int r = 0; r < n; ++r) {
                for (int j = 0; j < n / w; ++j) {
                    Vector c(w), d(w);
                    for (int t = 0; t < w; ++t) c[t] = lo(r, j * w + t), d[t] = hi(r, j * w + t);
                    const Vector m = slow_merge(c, d, h);
                    for (int t = 0; t < w; ++t) out(r, j * w + t) = m[t];
                }
            }
            return out;
        };
        const Image low = merge_rows(coarse, plane(table, n, 3 * l - 1));
        const Image high = merge_rows(plane(table, n, 3 * l - 2), plane(table, n, 3 * l));
        for (int c = 0; c < n; ++c) {
            for (int i = 0; i < n / w; ++i) {
                Vector lo(w), hi(w);
                for (int t = 0; t < w; ++t) lo[t] = low(i * w + t, c), hi[t] = high(i * w + t, c);
                const Vector m = slow_merge(lo, hi, h);
                for (int t = 0; t < w; ++t) coarse(i * w + t, c) = m[t];
            }
        }
    }
    return coarse.v;
}

Array image_array(const Image& x) { return Array::matrix(x.k, x.k, x.v); }

TEST(Known, WorkedExample)
{
    const double r = std::sqrt(2.0);
    const Vector h = {1 / r, 1 / r};
    const Array table = decompose(Array::matrix(2, 2, {1, 3, 2, 4}), 0, h);
    ASSERT_EQ(table.rows(), 2u);
    ASSERT_EQ(table.cols(), 8u);
    EXPECT_TRUE(Near(table.values(), {5, 5, 5, 5, 2, -2, 2, -2, 1, 1, -1, -1, 0, 0, 0, 0}, 1e-14));
    EXPECT_TRUE(Near(reconstruct(table, h).values(), {1, 3, 2, 4}, 1e-14));
    // Zeroed details rebuild to the mean over the four shifts: the image's mean.
    Vector coarse_only = table.values();
    std::fill(coarse_only.begin() + 4, coarse_only.end(), 0.0);
    EXPECT_TRUE(
        Near(reconstruct(Array::matrix(2, 8, coarse_only), h).values(), Vector(4, 2.5), 1e-14));
}

TEST(BitIdentical, TableIsSlowTableOfEveryShift)
{
    // Blocks of every size against short and long filters; 16 rows and more take the vector rows,
    // blocks of 32 and more the vector columns.
    struct Case {
        int J;
        int deepest;
    };
    for (const auto& [name, h] : table_cases::table_filters()) {
        for (const Case c : {Case{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 2}, {6, 2}, {7, 1}}) {
            const int n = 1 << c.J;
            const Image x = random_image(n, 20 + c.J);
            for (int D = 0; D <= c.deepest; ++D) {
                SCOPED_TRACE(name + " J=" + std::to_string(c.J) + " D=" + std::to_string(D));
                EXPECT_TRUE(BitIdentical(decompose(image_array(x), c.J - D, h).values(),
                                         slow_table(x, D, h)));
            }
        }
    }
}

TEST(BitIdentical, BlocksArePlanarTransformsOfShifts)
{
    // The help's description: block (a, b) of stage l holds the subbands of planar_decompose of
    // the image rolled by the bit-reversed (a, b), down to level J - l.
    const Vector& h = orthonormal_filter("daub6");
    const int J = 5, n = 32, D = 3;
    const Image x = random_image(n, 3);
    const Vector table = decompose(image_array(x), J - D, h).values();
    for (int l = 1; l <= D; ++l) {
        const int blocks = 1 << l, k = n / blocks;
        for (auto [a, b] : {std::pair{0, 0}, {1, 0}, {0, 1}, {blocks - 1, 1}, {2, blocks - 1}}) {
            if (a >= blocks || b >= blocks) continue;
            SCOPED_TRACE("l=" + std::to_string(l) + " a=" + std::to_string(a) +
                         " b=" + std::to_string(b));
            const Image y = rolled(x, reversed(a, l), reversed(b, l));
            Image w(n);
            w.v = host::call("planar_decompose",
                             {image_array(y), Array::scalar(J - l), Array::column(h)})
                      .values();
            EXPECT_TRUE(BitIdentical(block(plane(table, n, 3 * l - 2), blocks, a, b).v,
                                     block(w, n / k, 1, 0).v));
            EXPECT_TRUE(BitIdentical(block(plane(table, n, 3 * l - 1), blocks, a, b).v,
                                     block(w, n / k, 0, 1).v));
            EXPECT_TRUE(BitIdentical(block(plane(table, n, 3 * l), blocks, a, b).v,
                                     block(w, n / k, 1, 1).v));
            if (l == D)
                EXPECT_TRUE(BitIdentical(block(plane(table, n, 0), blocks, a, b).v,
                                         block(w, n / k, 0, 0).v));
        }
    }
}

TEST(BitIdentical, SynthesisMatchesSlowTwin)
{
    for (const auto& [name, h] : table_cases::table_filters()) {
        for (int J : {0, 1, 2, 4, 5}) {
            const int n = 1 << J;
            for (int D = 0; D <= J; ++D) {
                SCOPED_TRACE(name + " J=" + std::to_string(J) + " D=" + std::to_string(D));
                const Vector table = random_signal(n * n * (3 * D + 1), 100 * J + D);
                EXPECT_TRUE(
                    BitIdentical(reconstruct(Array::matrix(n, n * (3 * D + 1), table), h).values(),
                                 slow_synthesis(table, n, D, h)));
            }
        }
    }
}

TEST(Known, ShiftPermutesEveryPlane)
{
    // Rolling the image moves values between the blocks of each plane and within them, and
    // changes none: each plane holds the same values, bit for bit.
    const Vector& h = orthonormal_filter("symmlet8");
    const int J = 5, n = 32, D = 3;
    const Image x = random_image(n, 8);
    const auto sorted_planes = [&](const Image& image) {
        const Vector table = decompose(image_array(image), J - D, h).values();
        std::vector<Vector> planes;
        for (int p = 0; p <= 3 * D; ++p) {
            Vector v = plane(table, n, p).v;
            std::sort(v.begin(), v.end());
            planes.push_back(v);
        }
        return planes;
    };
    const std::vector<Vector> reference = sorted_planes(x);
    for (auto [a, b] : {std::pair{1, 0}, {0, 1}, {3, 5}, {n - 1, 2}, {16, 16}}) {
        SCOPED_TRACE("shift " + std::to_string(a) + ", " + std::to_string(b));
        const std::vector<Vector> moved = sorted_planes(rolled(x, a, b));
        for (int p = 0; p <= 3 * D; ++p) EXPECT_TRUE(BitIdentical(moved[p], reference[p])) << p;
    }

    // One row down turns block row 2^(l-1) of every plane of stage l into block row 0.
    const Vector tx = decompose(image_array(x), J - D, h).values();
    const Vector ty = decompose(image_array(rolled(x, 1, 0)), J - D, h).values();
    for (int l = 1; l <= D; ++l) {
        const int blocks = 1 << l;
        for (int p = 3 * l - 2; p <= 3 * l; ++p)
            for (int b = 0; b < blocks; ++b)
                EXPECT_TRUE(BitIdentical(block(plane(ty, n, p), blocks, 0, b).v,
                                         block(plane(tx, n, p), blocks, blocks / 2, b).v))
                    << "plane " << p << " block column " << b;
    }
}

TEST(Known, SynthesisAveragesShiftedPlanarSyntheses)
{
    // Any table rebuilds to the mean over the 4^D shifts (a, b) of planar_reconstruct of shift
    // (a, b)'s coefficients, rolled back. Per axis as in one dimension: shift a's stage-l subband
    // is block reversed(a mod 2^l, l), rolled by a / 2^l.
    const Vector h = random_signal(6, 77);
    for (auto [J, D] : {std::pair{2, 2}, {4, 2}, {3, 1}}) {
        SCOPED_TRACE("J=" + std::to_string(J) + " D=" + std::to_string(D));
        const int n = 1 << J;
        const Vector table = random_signal(n * n * (3 * D + 1), 31 * J + D);
        Vector mean(n * n, 0.0);
        for (int a = 0; a < (1 << D); ++a) {
            for (int b = 0; b < (1 << D); ++b) {
                Image w(n);
                const auto put = [&](const Image& s, int r0, int c0) {
                    for (int c = 0; c < s.k; ++c)
                        for (int r = 0; r < s.k; ++r) w(r0 + r, c0 + c) = s(r, c);
                };
                for (int l = 1; l <= D; ++l) {
                    const int blocks = 1 << l, k = n / blocks;
                    const int ra = reversed(a % blocks, l), rb = reversed(b % blocks, l);
                    const auto subband = [&](int p) {
                        return rolled(block(plane(table, n, p), blocks, ra, rb), a >> l, b >> l);
                    };
                    put(subband(3 * l - 2), k, 0);
                    put(subband(3 * l - 1), 0, k);
                    put(subband(3 * l), k, k);
                }
                put(block(plane(table, n, 0), 1 << D, reversed(a, D), reversed(b, D)), 0, 0);
                Image y(n);
                y.v = host::call("planar_reconstruct",
                                 {image_array(w), Array::scalar(J - D), Array::column(h)})
                          .values();
                const Image back = rolled(y, -a, -b);
                for (int i = 0; i < n * n; ++i) mean[i] += back.v[i] / (1 << (2 * D));
            }
        }
        EXPECT_TRUE(
            Near(reconstruct(Array::matrix(n, n * (3 * D + 1), table), h).values(), mean, 1e-11));
    }
}

TEST(RoundTrip, EveryLevel)
{
    for (const char* name : {"haar", "daub4", "symmlet8", "daub20"}) {
        const Vector& h = orthonormal_filter(name);
        for (int J : {0, 1, 2, 3, 5, 6}) {
            const Image x = random_image(1 << J, 7 * J + 1);
            for (int L = 0; L <= J; ++L) {
                SCOPED_TRACE(std::string(name) + " J=" + std::to_string(J) +
                             " L=" + std::to_string(L));
                const Array out = reconstruct(decompose(image_array(x), L, h), h);
                EXPECT_EQ(out.rows(), static_cast<std::size_t>(x.k));
                EXPECT_EQ(out.cols(), static_cast<std::size_t>(x.k));
                EXPECT_TRUE(Near(out.values(), x.v, kRoundTrip));
            }
        }
    }
}

TEST(Shapes, LevelsIdentityAndEmptyFilter)
{
    const Vector& h = orthonormal_filter("daub4");
    const Image x = random_image(16, 1);
    // Levels round as floor(v + 0.5); L = J gives the image back.
    EXPECT_TRUE(BitIdentical(decompose(image_array(x), 1.5, h).values(),
                             decompose(image_array(x), 2, h).values()));
    EXPECT_TRUE(BitIdentical(decompose(image_array(x), -0.5, h).values(),
                             decompose(image_array(x), 0, h).values()));
    EXPECT_TRUE(BitIdentical(decompose(image_array(x), 4, h).values(), x.v));
    EXPECT_TRUE(BitIdentical(reconstruct(image_array(x), h).values(), x.v));
    EXPECT_EQ(decompose(Array::scalar(3.0), 0, h).values(), Vector{3.0});
    EXPECT_EQ(reconstruct(Array::scalar(3.0), h).values(), Vector{3.0});
    // An empty filter zeroes every plane once a stage runs.
    EXPECT_EQ(decompose(Array::matrix(2, 2, {1, 2, 3, 4}), 0, {}).values(), Vector(16, 0.0));
    EXPECT_EQ(reconstruct(Array::matrix(2, 8, Vector(16, 1.0)), {}).values(), Vector(4, 0.0));
}

TEST(Rejects, AnalysisMessagesInCheckOrder)
{
    const std::string p = "planar_stationary_decompose";
    const Array x = image_array(random_image(4, 1));  // J = 2
    const Array L = Array::scalar(1);
    const Array h = Array::row({1, 1});
    const Array cell = Array::zeros(1, 1, host::Kind::cell);
    const std::string three = p + " requires three input arguments.";
    const std::string square = p + " requires a square array";
    const std::string sides = p + " requires dyadic length sides";
    const std::string type = p + " requires real double input";
    const std::string high = p + " requires D <= log_2(n)", low = p + " requires D >= 0";
    std::vector<Rejection> r = {
        {{}, 1, three},
        {{x, L}, 1, three},
        {{x, L, h, h}, 1, three},
        {{x, L, h}, 2, p + " requires one output argument."},
        {{Array::zeros(4, 8), L, h}, 2, p + " requires one output argument."},
        {{Array::zeros(4, 8), L, h}, 1, square + got(4, 8)},
        {{Array::zeros(1, 4), L, h}, 1, square + got(1, 4)},
        {{Array::zeros(3, 3), L, h}, 1, sides + got(3, 3)},
        {{Array::zeros(0, 0), L, h}, 1, sides + got(0, 0)},
        // The image is read before the level and the filter, both before the level's range.
        {{Array::zeros(4, 8), Array::zeros(0, 0), cell}, 1, square + got(4, 8)},
        {{x, Array::scalar(-1), cell}, 1, type},
        {{x, Array::scalar(-1), h}, 1, high},
        {{x, Array::scalar(-0.6), h}, 1, high},
        {{x, Array::scalar(3), h}, 1, low},
        {{Array::scalar(1), Array::scalar(1), h}, 1, low},
        {{x, Array::scalar(-2147483648.0), h}, 1, high},
        {{x, Array::scalar(2147483647.0), h}, 1, low},
        // 2^28 (3D + 1) elements fit below 2^31 for D <= 2: 16384 x 16384 stops at level 12.
        {testing_support::moved(Array::zeros(1 << 14, 1 << 14), Array::scalar(11),
                                Array::row({1, 1})),
         1,
         p + " requires n^2 (3D + 1) < 2^31: its table must have fewer than 2^31 elements" +
             got(1 << 14, 1 << 14)},
    };
    for (host::Kind kind : testing_support::kWrongKinds) {
        r.push_back({{Array::zeros(4, 4, kind), L, h}, 1, type});
        r.push_back({{x, Array::zeros(1, 1, kind), h}, 1, type});
        r.push_back({{x, L, Array::zeros(1, 2, kind)}, 1, type});
    }
    for (Rejection& c : testing_support::integer_rejections(p, {x, L, h}, 1, "level"))
        r.push_back(std::move(c));
    expect_rejections(p, r);
}

TEST(Rejects, SynthesisMessagesInCheckOrder)
{
    const std::string p = "planar_stationary_reconstruct";
    const Array table = Array::zeros(4, 16);  // J = 2, D = 1
    const Array h = Array::row({1, 1});
    const Array cell = Array::zeros(1, 1, host::Kind::cell);
    const std::string two = p + " requires two input arguments.";
    const std::string dyadic = p + " requires dyadic length";
    const std::string shape = p + " requires n rows and n (3D + 1) columns";
    const std::string deep = p + " requires D <= log_2(n)";
    const std::string type = p + " requires real double input";
    std::vector<Rejection> r = {
        {{}, 1, two},
        {{table}, 1, two},
        {{table, h, h}, 1, two},
        {{table, h}, 2, p + " requires one output argument."},
        {{Array::zeros(3, 1), h}, 2, p + " requires one output argument."},
        {{Array::zeros(3, 12), h}, 1, dyadic + got(3, 12)},
        {{Array::zeros(0, 4), h}, 1, dyadic + got(0, 4)},
        {{Array::zeros(0, 0), h}, 1, dyadic + got(0, 0)},
        {{Array::zeros(4, 8), h}, 1, shape + got(4, 8)},
        {{Array::zeros(4, 6), h}, 1, shape + got(4, 6)},
        {{Array::zeros(4, 20), h}, 1, shape + got(4, 20)},
        {{Array::zeros(4, 0), h}, 1, shape + got(4, 0)},
        {{Array::zeros(1, 2), h}, 1, shape + got(1, 2)},
        // The shape is read before the filter, the depth after it.
        {{Array::zeros(4, 8), cell}, 1, shape + got(4, 8)},
        {{Array::zeros(2, 14), cell}, 1, type},
        {{Array::zeros(2, 14), h}, 1, deep + got(2, 14)},
        {{Array::zeros(1, 4), h}, 1, deep + got(1, 4)},
        {{Array::zeros(4, 40), h}, 1, deep + got(4, 40)},
    };
    for (host::Kind kind : testing_support::kWrongKinds) {
        r.push_back({{Array::zeros(4, 16, kind), h}, 1, type});
        r.push_back({{table, Array::zeros(1, 2, kind)}, 1, type});
    }
    expect_rejections(p, r);
}

}  // namespace
