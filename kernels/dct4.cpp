#include "kernels/dct4.h"
#include "kernels/levels.h"

#include <bit>

#include "kernels/dct4_steps.h"
#include "kernels/parallel.h"

// The code of this object's level (kernels/levels.h).
namespace kernels::MULTISCALE_LEVEL {

void cosine_type4_serial(const double* src, double* dst, double* work, const double* tables, int n)
{
    if (n <= 0) return;
    if (n == 1) {
        dst[0] = src[0];  // sqrt(2) cos(pi/4) = 1
        return;
    }
    const std::size_t length = static_cast<std::size_t>(n), N = length / 2;
    const Tables t(tables, N);
    if (n < kVectorLength) {
        cosine_type4_plain(src, dst, work, work + N, t, length);
        return;
    }
    const Points points{work};
    place(src, points, t, length);
    middle_stages(points, t, N);
    last_stage(points, t, length, dst);
}

void cosine_type4_serial(const double* src, double* dst, double* work, int n)
{
    if (n <= 0) return;
    double* tables = work + n;
    make_tables(tables, static_cast<std::size_t>(n));
    cosine_type4_serial(src, dst, work, tables, n);
}

std::size_t cosine_type4_table_size(int n) { return n < 2 ? 0 : table_doubles(n); }

void cosine_type4_tables(int n, double* tables)
{
    if (n >= 2) make_tables(tables, static_cast<std::size_t>(n));
}

namespace {

// 1/sqrt 2, correctly rounded.
constexpr double kHalfRoot2 = 0.7071067811865476;

// Where the DCT-IV tables of length L (n/2 >= L >= 2) start in the tables of n: 3(n/2 + .. + 2L).
std::size_t split_offset(std::size_t n, std::size_t L) { return 3 * (n - 2 * L); }

}  // namespace

std::size_t cosine_split_table_size(int n) { return n < 4 ? 0 : 3 * static_cast<std::size_t>(n); }

void cosine_split_tables(int n, double* tables)
{
    const std::size_t length = n < 0 ? 0 : static_cast<std::size_t>(n);
    for (std::size_t L = length / 2; L >= 2; L /= 2)
        make_tables(tables + split_offset(length, L), L);
}

// Where the areas of the split live in its work array of 3n doubles: the values u of each level
// in two buffers taken in turn (n/2 and n/4 doubles), the values v of level L (L/2 doubles) at
// n + (n - L), and the work of its DCT-IV (L/2) at 2n + (n - L).
struct SplitAreas {
    double* work;
    std::size_t n;
    double* u(int level) const { return work + (level % 2 == 0 ? 0 : n / 2); }
    double* v(std::size_t L) const { return work + n + (n - L); }
    double* dct4_work(std::size_t L) const { return work + 2 * n + (n - L); }
};

// body(begin, end) over [0, count) in runs: past kChunkedFrom values the runs go to workers. Each
// value is made alone, so the bits are the same either way.
constexpr std::size_t kChunkedFrom = std::size_t{1} << 16;

template <class Body>
void in_chunks(std::size_t count, const Body& body)
{
    constexpr std::size_t kChunk = std::size_t{1} << 14;
    const int chunks = static_cast<int>((count + kChunk - 1) / kChunk);
    const int workers =
        count < kChunkedFrom ? 1 : workers_for(chunks, 4.0 * static_cast<double>(count));
    run_pieces(chunks, workers, [&](int, int c) {
        const std::size_t begin = static_cast<std::size_t>(c) * kChunk;
        body(begin, std::min(count, begin + kChunk));
    });
}

// The DCT-IVs of the levels L = n, n/2, .., 2 (level i has L = n / 2^i), each on its own v and
// work area, between `before(L)` and `after(L)`: they are independent of one another, so past
// kSplitWorkers they run side by side on workers, the longest first, the DCT-IV of n/2 on all
// of them when it shares out by itself.
constexpr int kSplitWorkers = 1 << 17;

template <class Before, class After>
void split_dct4s(const SplitAreas& w, const double* tables, const Before& before,
                 const After& after)
{
    const std::size_t n = w.n;
    int levels = 0;
    while ((n >> levels) >= 2) ++levels;
    const auto level = [&](int i) {
        const std::size_t L = n >> i, h = L / 2;
        before(L);
        cosine_type4(w.v(L), w.v(L), w.dct4_work(L), tables + split_offset(n, h),
                     static_cast<int>(h));
        after(L);
    };
    int first = 0;
    const bool shares = n / 2 >= (std::size_t{1} << 19);  // as the DCT-IV's own route decides
    if (shares) level(first++);
    const int workers = n < static_cast<std::size_t>(kSplitWorkers)
                            ? 1
                            : workers_for(levels - first, 2.5 * static_cast<double>(n) * 20.0);
    run_pieces(levels - first, workers, [&](int, int i) { level(first + i); });
}

// Level by level, L = n, n/2, .., 2: the L values in a split into u (the next level's values)
// and v, whose DCT-IV gives the outputs s (2k + 1), s = n/L; the last value is output 0. Output
// p goes to dst[n - 1 - p] for the sine, whose input is read with the signs (-1)^j. The factor
// r of every level is paid in pairs: a level whose values are exact gives u = x + y, which
// stands for r (x + y), and v = (x - y) r; the next then gives u = (x + y) / 2, exact again, and
// v = (x - y) / 2. Half the scalings are exact, and constant inputs of length 4^k give their
// exact sums. The splits run first, then the DCT-IVs (split_dct4s), then the outputs.
void cosine_type2(const double* src, double* dst, double* work, const double* tables, int n,
                  bool sine)
{
    if (n <= 0) return;
    const std::size_t length = static_cast<std::size_t>(n);
    const auto out = [&](std::size_t p) -> double& { return dst[sine ? length - 1 - p : p]; };
    if (n == 1) {
        dst[0] = src[0];
        return;
    }
    const SplitAreas w{work, length};
    const double* a = src;
    int level = 0;
    bool exact = true;  // whether a holds its values, else its values divided by r
    for (std::size_t L = length; L >= 2; L /= 2, ++level) {
        double* u = w.u(level);
        double* v = w.v(L);
        const std::size_t h = L / 2;
        if (L == length && sine) {
            in_chunks(h, [&](std::size_t begin, std::size_t end) {
                for (std::size_t j = begin; j < end; ++j) {
                    const double x = (j & 1) ? -a[j] : a[j];
                    const double y = (j & 1) ? a[L - 1 - j] : -a[L - 1 - j];
                    u[j] = x + y;
                    v[j] = (x - y) * kHalfRoot2;
                }
            });
        } else if (exact) {
            in_chunks(h, [&](std::size_t begin, std::size_t end) {
                for (std::size_t j = begin; j < end; ++j) {
                    const double x = a[j], y = a[L - 1 - j];
                    u[j] = x + y;
                    v[j] = (x - y) * kHalfRoot2;
                }
            });
        } else {
            in_chunks(h, [&](std::size_t begin, std::size_t end) {
                for (std::size_t j = begin; j < end; ++j) {
                    const double x = a[j], y = a[L - 1 - j];
                    u[j] = (x + y) * 0.5;
                    v[j] = (x - y) * 0.5;
                }
            });
        }
        exact = !exact;
        a = u;
    }
    const double last = exact ? a[0] : a[0] * kHalfRoot2;
    // Output p = s (2k + 1), s = n/L, is entry k of the DCT-IV of level L. On one thread each
    // level writes its own; where the levels run side by side, one pass in order after them
    // writes all, so that no two workers write into one cache line.
    const bool apart = length >= static_cast<std::size_t>(kSplitWorkers);
    split_dct4s(
        w, tables, [](std::size_t) {},
        [&](std::size_t L) {
            if (apart) return;
            const double* v = w.v(L);
            const std::size_t stride = length / L;
            for (std::size_t k = 0; k < L / 2; ++k) out(stride * (2 * k + 1)) = v[k];
        });
    if (!apart) {
        out(0) = last;
        return;
    }
    in_chunks(length, [&](std::size_t begin, std::size_t end) {
        for (std::size_t p = begin; p < end; ++p) {
            if (p == 0) {
                out(0) = last;
                continue;
            }
            const int zeros = std::countr_zero(p);
            out(p) = w.v(length >> zeros)[p >> (zeros + 1)];
        }
    });
}

// The levels of cosine_type2 backwards, L = 2, 4, .., n, from the value of output 0: u (the
// values of level L/2) and the DCT-IV v of the inputs s (2k + 1) give a_j = (u_j + v_j) r,
// a_(L-1-j) = (u_j - v_j) r, the factor again in pairs: from exact u, a = u + v and u - v stand
// for a / r; from those, a = u / 2 + v r and u / 2 - v r are exact. The DCT-IVs run first
// (split_dct4s), then the levels.
void cosine_type3(const double* src, double* dst, double* work, const double* tables, int n,
                  bool sine)
{
    if (n <= 0) return;
    const std::size_t length = static_cast<std::size_t>(n);
    const auto in = [&](std::size_t p) { return src[sine ? length - 1 - p : p]; };
    if (n == 1) {
        dst[0] = src[0];
        return;
    }
    const SplitAreas w{work, length};
    const double first = in(0);
    split_dct4s(
        w, tables,
        [&](std::size_t L) {
            double* v = w.v(L);
            const std::size_t stride = length / L;
            for (std::size_t k = 0; k < L / 2; ++k) v[k] = in(stride * (2 * k + 1));
        },
        [](std::size_t) {});
    // Level i (L = n / 2^i) reads its u from w.u(i) and leaves its values in w.u(i - 1).
    int level = -1;
    for (std::size_t L = length; L >= 2; L /= 2) ++level;
    w.u(level)[0] = first;
    bool exact = true;  // whether u holds its values, else its values divided by r
    for (std::size_t L = 2; L <= length; L *= 2) {
        const std::size_t h = L / 2;
        const double* v = w.v(L);
        const double* u = w.u(level);
        --level;
        double* a = L < length ? w.u(level) : dst;
        if (L < length && exact) {
            in_chunks(h, [&](std::size_t begin, std::size_t end) {
                for (std::size_t j = begin; j < end; ++j) {
                    a[j] = u[j] + v[j];
                    a[L - 1 - j] = u[j] - v[j];
                }
            });
        } else if (L < length) {
            in_chunks(h, [&](std::size_t begin, std::size_t end) {
                for (std::size_t j = begin; j < end; ++j) {
                    const double half = u[j] * 0.5, t = v[j] * kHalfRoot2;
                    a[j] = half + t;
                    a[L - 1 - j] = half - t;
                }
            });
        } else {
            // The last level writes the values themselves, with the signs (-1)^j for the sine.
            in_chunks(h, [&](std::size_t begin, std::size_t end) {
                for (std::size_t j = begin; j < end; ++j) {
                    double p, q;
                    if (exact) {
                        p = (u[j] + v[j]) * kHalfRoot2;
                        q = (u[j] - v[j]) * kHalfRoot2;
                    } else {
                        const double half = u[j] * 0.5, t = v[j] * kHalfRoot2;
                        p = half + t;
                        q = half - t;
                    }
                    a[j] = sine && (j & 1) ? -p : p;
                    a[L - 1 - j] = sine && !(j & 1) ? -q : q;
                }
            });
        }
        exact = !exact;
    }
}

void makebell(int h, double* bp, double* bm)
{
    for (int i = 0; i < h; ++i) {
        // t stays between pi/4 and pi/2; h = 1 gives 3pi/8, so bp is about 0.924 and bm 0.383.
        const double t = ((i + 0.5) / h + 1.0) * 3.141592653589793 * 0.25;
        bp[i] = sine(t);
        bm[i] = std::sqrt(1.0 - bp[i] * bp[i]);
    }
}

}  // namespace kernels::MULTISCALE_LEVEL

#if MULTISCALE_ENTRIES
namespace kernels {
MULTISCALE_LEVEL_DECLARE(cosine_type4_table_size)
MULTISCALE_LEVEL_DECLARE(cosine_type4_tables)
MULTISCALE_LEVEL_DECLARE(makebell)
MULTISCALE_LEVEL_DECLARE(cosine_split_table_size)
MULTISCALE_LEVEL_DECLARE(cosine_split_tables)
MULTISCALE_LEVEL_DECLARE(cosine_type2)
MULTISCALE_LEVEL_DECLARE(cosine_type3)

std::size_t cosine_split_table_size(int n)
{
    return MULTISCALE_AT_LEVEL(cosine_split_table_size)(n);
}

void cosine_split_tables(int n, double* tables)
{
    MULTISCALE_AT_LEVEL(cosine_split_tables)(n, tables);
}

void cosine_type2(const double* src, double* dst, double* work, const double* tables, int n,
                  bool sine)
{
    MULTISCALE_AT_LEVEL(cosine_type2)(src, dst, work, tables, n, sine);
}

void cosine_type3(const double* src, double* dst, double* work, const double* tables, int n,
                  bool sine)
{
    MULTISCALE_AT_LEVEL(cosine_type3)(src, dst, work, tables, n, sine);
}

std::size_t cosine_type4_table_size(int n)
{
    return MULTISCALE_AT_LEVEL(cosine_type4_table_size)(n);
}

void cosine_type4_tables(int n, double* tables)
{
    MULTISCALE_AT_LEVEL(cosine_type4_tables)(n, tables);
}

void makebell(int h, double* bp, double* bm) { MULTISCALE_AT_LEVEL(makebell)(h, bp, bm); }
}  // namespace kernels
#endif
