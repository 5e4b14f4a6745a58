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
#include "host/shape.h"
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

// A rows x cols image, column-major.
struct Image {
    int rows = 0;
    int cols = 0;
    Vector v;
    Image() = default;
    explicit Image(int side) : Image(side, side) {}
    Image(int r, int c) : rows(r), cols(c), v(static_cast<std::size_t>(r) * c, 0.0) {}
    double& operator()(int r, int c) { return v[r + static_cast<std::size_t>(c) * rows]; }
    double operator()(int r, int c) const { return v[r + static_cast<std::size_t>(c) * rows]; }
};

Image random_image(int rows, int cols, int seed)
{
    Image x(rows, cols);
    x.v = random_signal(rows * cols, seed);
    return x;
}
Image random_image(int n, int seed) { return random_image(n, n, seed); }

// y(r, c) = x(r - a, c - b), indices mod the sides: down by a rows, right by b columns.
Image rolled(const Image& x, int a, int b)
{
    Image y(x.rows, x.cols);
    for (int c = 0; c < x.cols; ++c)
        for (int r = 0; r < x.rows; ++r)
            y(r, c) = x(slow::mod(r - a, x.rows), slow::mod(c - b, x.cols));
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
    const int kr = x.rows, kc = x.cols, hr = kr / 2, hc = kc / 2;
    Image low(hr, kc), high(hr, kc);
    for (int c = 0; c < kc; ++c) {
        const Vector column(x.v.begin() + c * kr, x.v.begin() + (c + 1) * kr);
        const Vector lo = slow::downlo(column, h), hi = slow::downhi(column, g);
        for (int r = 0; r < hr; ++r) low(r, c) = lo[r], high(r, c) = hi[r];
    }
    Subbands s{Image(hr, hc), Image(hr, hc), Image(hr, hc), Image(hr, hc)};
    for (int r = 0; r < hr; ++r) {
        Vector lrow(kc), hrow(kc);
        for (int c = 0; c < kc; ++c) lrow[c] = low(r, c), hrow[c] = high(r, c);
        const Vector ll = slow::downlo(lrow, h), lh = slow::downhi(lrow, g);
        const Vector hl = slow::downlo(hrow, h), hh = slow::downhi(hrow, g);
        for (int c = 0; c < hc; ++c) {
            s.coarse(r, c) = ll[c];
            s.along_rows(r, c) = lh[c];
            s.down_columns(r, c) = hl[c];
            s.both(r, c) = hh[c];
        }
    }
    return s;
}

// Plane p of a table of rows x cols planes, and block (a, b) of `blocks` x `blocks` of it.
Image plane(const Vector& table, int rows, int cols, int p)
{
    Image q(rows, cols);
    const std::ptrdiff_t area = static_cast<std::ptrdiff_t>(rows) * cols;
    std::copy_n(table.begin() + p * area, area, q.v.begin());
    return q;
}
Image plane(const Vector& table, int n, int p) { return plane(table, n, n, p); }
Image block(const Image& q, int blocks, int a, int b)
{
    const int kr = q.rows / blocks, kc = q.cols / blocks;
    Image out(kr, kc);
    for (int c = 0; c < kc; ++c)
        for (int r = 0; r < kr; ++r) out(r, c) = q(a * kr + r, b * kc + c);
    return out;
}
void place(Vector& table, int rows, int cols, int p, int blocks, int a, int b, const Image& s)
{
    const int kr = rows / blocks, kc = cols / blocks;
    for (int c = 0; c < kc; ++c)
        for (int r = 0; r < kr; ++r)
            table[static_cast<std::size_t>(p) * rows * cols + (a * kr + r) +
                  static_cast<std::size_t>(b * kc + c) * rows] = s(r, c);
}

// The table from its definition: for every stage l and every shift (a, b), 0 <= a, b < 2^l, the
// plain planar pyramid of the image rolled by (a, b) down to stage l, its subbands placed in block
// (reversed(a), reversed(b)) of the stage's planes, and for l = D its coarse values in plane 0.
Vector slow_table(const Image& x, int D, const Vector& h)
{
    const int rows = x.rows, cols = x.cols;
    Vector table(static_cast<std::size_t>(rows) * cols * (3 * D + 1));
    if (D == 0) return x.v;
    for (int l = 1; l <= D; ++l) {
        const int blocks = 1 << l;
        for (int a = 0; a < blocks; ++a) {
            for (int b = 0; b < blocks; ++b) {
                Subbands s{rolled(x, a, b), {}, {}, {}};
                for (int stage = 1; stage <= l; ++stage) s = slow_stage(s.coarse, h);
                const int ra = reversed(a, l), rb = reversed(b, l);
                place(table, rows, cols, 3 * l - 2, blocks, ra, rb, s.down_columns);
                place(table, rows, cols, 3 * l - 1, blocks, ra, rb, s.along_rows);
                place(table, rows, cols, 3 * l, blocks, ra, rb, s.both);
                if (l == D) place(table, rows, cols, 0, blocks, ra, rb, s.coarse);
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

// The synthesis from its formula: at stage l, blocks of rows / 2^(l-1) x cols / 2^(l-1), the
// rows of every block of (coarse, along the rows) and of (down the columns, both ways) merged,
// then the columns of every block of the two results.
Vector slow_synthesis(const Vector& table, int rows, int cols, int D, const Vector& h)
{
    Image coarse = plane(table, rows, cols, 0);
    for (int l = D; l >= 1; --l) {
        const int wr = rows >> (l - 1), wc = cols >> (l - 1);
        const auto merge_rows = [&](const Image& lo, const Image& hi) {
            Image out(rows, cols);
            for (int r = 0; r < rows; ++r) {
                for (int j = 0; j < cols / wc; ++j) {
                    Vector c(wc), d(wc);
                    for (int t = 0; t < wc; ++t) c[t] = lo(r, j * wc + t), d[t] = hi(r, j * wc + t);
                    const Vector m = slow_merge(c, d, h);
                    for (int t = 0; t < wc; ++t) out(r, j * wc + t) = m[t];
                }
            }
            return out;
        };
        const Image low = merge_rows(coarse, plane(table, rows, cols, 3 * l - 1));
        const Image high =
            merge_rows(plane(table, rows, cols, 3 * l - 2), plane(table, rows, cols, 3 * l));
        for (int c = 0; c < cols; ++c) {
            for (int i = 0; i < rows / wr; ++i) {
                Vector lo(wr), hi(wr);
                for (int t = 0; t < wr; ++t)
                    lo[t] = low(i * wr + t, c), hi[t] = high(i * wr + t, c);
                const Vector m = slow_merge(lo, hi, h);
                for (int t = 0; t < wr; ++t) coarse(i * wr + t, c) = m[t];
            }
        }
    }
    return coarse.v;
}
Vector slow_synthesis(const Vector& table, int n, int D, const Vector& h)
{
    return slow_synthesis(table, n, n, D, h);
}

Array image_array(const Image& x) { return Array::matrix(x.rows, x.cols, x.v); }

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
                    for (int c = 0; c < s.cols; ++c)
                        for (int r = 0; r < s.rows; ++r) w(r0 + r, c0 + c) = s(r, c);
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
                EXPECT_EQ(out.rows(), static_cast<std::size_t>(x.rows));
                EXPECT_EQ(out.cols(), static_cast<std::size_t>(x.cols));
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
        {{Array::zeros(4, 6), L, h}, 1, square + got(4, 6)},
        {{Array::zeros(1, 3), L, h}, 1, square + got(1, 3)},
        {{Array::zeros(3, 3), L, h}, 1, sides + got(3, 3)},
        {{Array::zeros(0, 0), L, h}, 1, sides + got(0, 0)},
        // The image is read before the level and the filter, both before the level's range.
        {{Array::zeros(4, 6), Array::zeros(0, 0), cell}, 1, square + got(4, 6)},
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

// Rectangular images, R x C with R != C: the table is an R x C x (3D + 1) array, D = J - L with J
// of the shorter side.
struct Rectangle {
    int rows, cols;
};
const Rectangle kRectangles[] = {{8, 32}, {64, 16}, {1, 8}, {8, 2}, {2, 16}};

Array pages_of(const Vector& table, Rectangle r)
{
    const std::size_t planes = table.size() / (static_cast<std::size_t>(r.rows) * r.cols);
    return Array::pages(r.rows, r.cols, planes, table);
}

// Every depth of both orientations against the table of every shift and the synthesis's formula;
// the table's pages are its planes.
TEST(Rectangles, TableAndSynthesisMatchSlowTwins)
{
    for (const auto& [name, h] : table_cases::table_filters()) {
        for (const Rectangle r : kRectangles) {
            const int J = host::dyadic_exponent(static_cast<std::size_t>(std::min(r.rows, r.cols)));
            const Image x = random_image(r.rows, r.cols, r.rows + 5 * r.cols);
            for (int D = 0; D <= std::min(J, 3); ++D) {
                SCOPED_TRACE(name + " " + std::to_string(r.rows) + " x " + std::to_string(r.cols) +
                             " D=" + std::to_string(D));
                const Array table = decompose(image_array(x), J - D, h);
                std::vector<std::size_t> dims{std::size_t(r.rows), std::size_t(r.cols)};
                if (D > 0) dims.push_back(3 * static_cast<std::size_t>(D) + 1);
                EXPECT_EQ(table.dimensions(), dims);
                EXPECT_TRUE(BitIdentical(table.values(), slow_table(x, D, h)));
                if (D == 0) continue;
                const Vector any = random_signal(r.rows * r.cols * (3 * D + 1), 40 + D);
                EXPECT_TRUE(BitIdentical(reconstruct(pages_of(any, r), h).values(),
                                         slow_synthesis(any, r.rows, r.cols, D, h)));
            }
        }
    }
}

// The synthesis of the table rebuilds the rectangle, in the image's shape.
TEST(Rectangles, RoundTrip)
{
    const Vector& h = orthonormal_filter("daub8");
    for (const Rectangle r : {Rectangle{8, 32}, Rectangle{64, 16}}) {
        const Image x = random_image(r.rows, r.cols, 7);
        for (int L : {0, 1, 2}) {
            SCOPED_TRACE(std::to_string(r.rows) + " x " + std::to_string(r.cols) +
                         " L=" + std::to_string(L));
            const Array out = reconstruct(decompose(image_array(x), L, h), h);
            EXPECT_EQ(out.dimensions(),
                      (std::vector<std::size_t>{std::size_t(r.rows), std::size_t(r.cols)}));
            EXPECT_TRUE(Near(out.values(), x.v, kRoundTrip));
        }
    }
}

// A square table given as an n x n x (3D + 1) array reads as its matrix form: the same bits.
TEST(Rectangles, SquarePagesReadAsTheMatrixForm)
{
    const Vector& h = orthonormal_filter("daub4");
    const Vector table = random_signal(8 * 8 * 7, 5);
    EXPECT_TRUE(BitIdentical(reconstruct(Array::pages(8, 8, 7, table), h).values(),
                             reconstruct(Array::matrix(8, 56, table), h).values()));
}

TEST(Rectangles, Rejections)
{
    const std::string a = "planar_stationary_decompose", s = "planar_stationary_reconstruct";
    const Array h = Array::row({1, 1});
    const std::string high = " requires D <= log_2 of the shorter side";
    expect_rejections(
        a, {
               {{Array::zeros(4, 16), Array::scalar(-1), h}, 1, a + high},
               {{Array::zeros(16, 4), Array::scalar(3), h}, 1, a + " requires D >= 0"},
               {{Array::zeros(16, 4), Array::scalar(1), Array::zeros(1, 1, host::Kind::cell)},
                1,
                a + " requires real double input"},
           });
    const std::string table =
        s + " requires a table of R x C x (3D + 1) values, R and C powers of two";
    expect_rejections(
        s, {
               {{Array::pages(4, 16, 10, Vector(640)), h}, 1, s + high + got(4, 160)},
               {{Array::pages(4, 16, 2, Vector(128)), h}, 1, table + got(4, 32)},
               {{Array::pages(4, 6, 4, Vector(96)), h}, 1, table + got(4, 24)},
               {{Array::pages(6, 4, 4, Vector(96)), h}, 1, table + got(6, 16)},
               {{Array::pages(4, 16, 4, Vector(256)), Array::zeros(1, 2, host::Kind::single)},
                1,
                s + " requires real double input"},
               {{Array::pages(4, 16, 4, Vector(256)), h}, 2, s + " requires one output argument."},
           });
}

}  // namespace
