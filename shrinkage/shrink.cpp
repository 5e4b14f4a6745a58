#include "shrinkage/shrink.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

namespace shrinkage {

void hard_threshold(const double* x, std::size_t n, const double* t, std::size_t t_count, double* y)
{
    for (std::size_t i = 0; i < n; ++i) {
        const double ti = t_count == 1 ? t[0] : t[i];
        y[i] = std::abs(x[i]) <= ti ? 0.0 : x[i];
    }
}

void soft_threshold(const double* x, std::size_t n, const double* t, std::size_t t_count, double* y)
{
    for (std::size_t i = 0; i < n; ++i) {
        const double ti = t_count == 1 ? t[0] : t[i];
        const double sign = std::isnan(x[i]) ? x[i] : x[i] > 0 ? 1.0 : x[i] < 0 ? -1.0 : 0.0;
        const double excess = std::abs(x[i]) - ti;
        y[i] = sign * (excess >= 0.0 ? excess : 0.0);  // NaN >= 0 fails: max(NaN, 0) is 0
    }
}

void garrote_threshold(const double* x, std::size_t n, const double* t, std::size_t t_count,
                       double* y)
{
    for (std::size_t i = 0; i < n; ++i) {
        const double ti = t_count == 1 ? t[0] : t[i];
        const double xi = x[i];
        y[i] = std::abs(xi) > ti ? xi - ti * ti / xi : std::isnan(xi) ? xi : 0.0;
    }
}

namespace {

// From this many values on, the median is selected by the leading bits of the magnitudes rather
// than by nth_element over all of them.
constexpr std::size_t kSelectFrom = std::size_t{1} << 14;
// Buckets of the leading bits: a magnitude's bits (its sign bit clear) shifted right by kShift,
// that is its exponent and the first five bits of its fraction. The bits of non-negative doubles
// order as the values do, so the buckets hold increasing ranges of magnitudes.
constexpr int kShift = 47;
constexpr std::size_t kBuckets = std::size_t{1} << (63 - kShift);

std::uint64_t bits_of(double v)
{
    std::uint64_t u;
    std::memcpy(&u, &v, sizeof u);
    return u;
}

// The median of the magnitudes of a block of `cols` runs of `rows` values, run k at d + k * ld,
// by nth_element over all of them in work.
double median_by_sorting(const double* d, std::size_t rows, std::size_t cols, std::size_t ld,
                         double* work)
{
    const std::size_t n = rows * cols;
    for (std::size_t k = 0; k < cols; ++k) {
        const double* run = d + k * ld;
        for (std::size_t i = 0; i < rows; ++i) {
            if (std::isnan(run[i])) return run[i];
            work[i + k * rows] = std::abs(run[i]);
        }
    }
    const std::size_t k = (n - 1) / 2;  // 0-based index of the lower middle value
    std::nth_element(work, work + k, work + n);
    if (n % 2 == 1) return work[k];
    const double upper = *std::min_element(work + k + 1, work + n);
    return (work[k] + upper) / 2;
}

}  // namespace

double block_median_magnitude(const double* d, std::size_t rows, std::size_t cols, std::size_t ld,
                              double* work)
{
    const std::size_t n = rows * cols;
    if (n < kSelectFrom) return median_by_sorting(d, rows, cols, ld, work);
    // One pass counts the magnitudes of each bucket; the bucket that holds the lower middle value
    // is then gathered into work, and the middle selected there. A NaN magnitude lies in a bucket
    // past that of infinity (or in it): only then are the values searched for the first NaN.
    thread_local std::vector<std::uint32_t> counts(kBuckets);
    std::fill(counts.begin(), counts.end(), 0u);
    for (std::size_t c = 0; c < cols; ++c) {
        const double* run = d + c * ld;
        for (std::size_t i = 0; i < rows; ++i) ++counts[bits_of(std::abs(run[i])) >> kShift];
    }
    const std::size_t infinite = bits_of(std::numeric_limits<double>::infinity()) >> kShift;
    for (std::size_t b = infinite; b < kBuckets; ++b)
        if (counts[b] != 0) {
            for (std::size_t c = 0; c < cols; ++c)
                for (std::size_t i = 0; i < rows; ++i)
                    if (std::isnan(d[i + c * ld])) return d[i + c * ld];
            break;
        }
    const std::size_t k = (n - 1) / 2;  // 0-based index of the lower middle value
    std::size_t below = 0, bucket = 0;
    while (below + counts[bucket] <= k) below += counts[bucket++];
    std::size_t held = 0;
    for (std::size_t c = 0; c < cols; ++c) {
        const double* run = d + c * ld;
        for (std::size_t i = 0; i < rows; ++i) {
            const double a = std::abs(run[i]);
            work[held] = a;
            held += (bits_of(a) >> kShift) == bucket ? 1 : 0;
        }
    }
    const std::size_t at = k - below;
    std::nth_element(work, work + at, work + held);
    if (n % 2 == 1 || at + 1 < held)
        return n % 2 == 1 ? work[at]
                          : (work[at] + *std::min_element(work + at + 1, work + held)) / 2;
    // The upper middle value is the least magnitude of the next bucket that holds any.
    std::size_t next = bucket + 1;
    while (counts[next] == 0) ++next;
    double upper = std::numeric_limits<double>::infinity();
    for (std::size_t c = 0; c < cols; ++c)
        for (std::size_t i = 0; i < rows; ++i) {
            const double a = std::abs(d[i + c * ld]);
            if ((bits_of(a) >> kShift) == next && a < upper) upper = a;
        }
    return (work[at] + upper) / 2;
}

double median_magnitude(const double* d, std::size_t n, double* work)
{
    return block_median_magnitude(d, n, 1, n, work);
}

double noise_sigma(const double* d, std::size_t n, double* work)
{
    return median_magnitude(d, n, work) / 0.6745;
}

double universal_threshold(double sigma, double n) { return sigma * std::sqrt(2 * std::log(n)); }

namespace {

// Sorts the n values a, none NaN and none negative (-0 included), ascending: the bit patterns of
// such doubles order as their values do, so a least-significant-digit radix sort of them, 8 bits
// a pass and the passes whose digit every value shares skipped, gives std::sort's result in a few
// reads of a; short runs go to std::sort. spare holds n doubles, or is null for a buffer of its
// own.
void sort_nonnegative(double* a, std::size_t n, double* spare)
{
    if (n < 2048) {
        std::sort(a, a + n);
        return;
    }
    constexpr int kBits = 8, kPasses = 8;
    constexpr std::size_t kBuckets = std::size_t{1} << kBits;
    std::vector<std::size_t> count(kPasses * kBuckets, 0);
    for (std::size_t i = 0; i < n; ++i) {
        const std::uint64_t key = std::bit_cast<std::uint64_t>(a[i]);
        for (int p = 0; p < kPasses; ++p)
            ++count[p * kBuckets + ((key >> (p * kBits)) & (kBuckets - 1))];
    }
    std::vector<double> buffer(spare == nullptr ? n : 0);
    double* from = a;
    double* to = spare == nullptr ? buffer.data() : spare;
    for (int p = 0; p < kPasses; ++p) {
        std::size_t* c = count.data() + p * kBuckets;
        if (std::find(c, c + kBuckets, n) != c + kBuckets) continue;  // one digit for all
        std::size_t start = 0;
        for (std::size_t b = 0; b < kBuckets; ++b) {
            const std::size_t here = c[b];
            c[b] = start;
            start += here;
        }
        for (std::size_t i = 0; i < n; ++i) {
            const std::uint64_t key = std::bit_cast<std::uint64_t>(from[i]);
            to[c[(key >> (p * kBits)) & (kBuckets - 1)]++] = from[i];
        }
        std::swap(from, to);
    }
    if (from != a) std::copy(from, from + n, a);
}

}  // namespace

Sure sure_threshold(const double* d, std::size_t m, double sigma, bool hybrid, double* work)
{
    return sure_threshold(d, m, sigma, hybrid, work, nullptr);
}

Sure sure_threshold(const double* d, std::size_t m, double sigma, bool hybrid, double* a,
                    double* spare)
{
    return sure_threshold(d, m, sigma, hybrid, a, spare, static_cast<double>(m));
}

Sure sure_threshold(const double* d, std::size_t m, double sigma, bool hybrid, double* a,
                    double* spare, double population)
{
    for (std::size_t i = 0; i < m; ++i) {
        const double x = d[i] / sigma;
        a[i] = x * x;
    }
    // Ascending, NaN last.
    double* const numbers = std::partition(a, a + m, [](double v) { return !std::isnan(v); });
    sort_nonnegative(a, static_cast<std::size_t>(numbers - a), spare);
    const double dm = static_cast<double>(m);
    const double bound = std::sqrt(2 * std::log(population));
    const double bound2 = bound * bound;
    auto sure = [dm](double count, double partial, double s2) {
        return dm - 2 * count + partial + (dm - count) * s2;
    };

    // s^2 = 0: the count of zeros, whose sum is 0.
    std::size_t zeros = 0;
    while (zeros < m && a[zeros] == 0.0) ++zeros;
    double zero_sum = 0.0;
    for (std::size_t i = 0; i < zeros; ++i) zero_sum += a[i];
    double best = sure(static_cast<double>(zeros), zero_sum, 0.0);
    double best_s2 = 0.0;

    // s^2 = a[k] at the last of each run of equal values below the bound: k + 1 values are at or
    // below it and their running sum is the partial sum.
    double partial = 0.0;
    std::size_t inside = 0;
    double inside_sum = 0.0;
    for (std::size_t k = 0; k < m; ++k) {
        partial += a[k];
        if (!(a[k] <= bound2)) continue;
        inside = k + 1;
        inside_sum = partial;
        const bool last = k + 1 == m || a[k] != a[k + 1];
        if (!last) continue;
        const double r = sure(static_cast<double>(k + 1), partial, a[k]);
        if (r < best) best = r, best_s2 = a[k];
    }
    const double at_bound = sure(static_cast<double>(inside), inside_sum, bound2);
    if (at_bound < best) best = at_bound, best_s2 = bound2;
    double s = std::sqrt(best_s2);

    if (hybrid) {
        double excess = 0.0;
        for (std::size_t k = 0; k < m; ++k) excess += a[k] - 1;
        if (excess / dm <= std::pow(std::log2(population), 1.5) / std::sqrt(population)) {
            s = bound;
            best = at_bound;
        }
    }
    return {sigma * s, best * (sigma * sigma)};
}

double bayes_threshold(const double* d, std::size_t m, double sigma)
{
    if (sigma == 0) return 0.0;
    double squares = 0.0;
    double largest = 0.0;
    for (std::size_t i = 0; i < m; ++i) {
        squares += d[i] * d[i];
        if (std::isnan(d[i])) return d[i];
        largest = std::max(largest, std::abs(d[i]));
    }
    const double variance = squares / static_cast<double>(m) - sigma * sigma;
    if (!(variance > 0)) return largest;
    return sigma * sigma / std::sqrt(variance);
}

void wiener_shrink(const double* d, const double* p, std::size_t n, double sigma, double* y)
{
    const double noise = sigma * sigma;
    for (std::size_t i = 0; i < n; ++i) {
        const double power = p[i] * p[i];
        y[i] = noise == 0 ? d[i] : d[i] * power / (power + noise);
    }
}

namespace {

// bayes_block_thresholds for `count` = B blocks: their sums of squares run side by side, each in
// its own index order, so that the additions of one block need not wait for one another's.
template <int B>
void bayes_of_blocks(const double* const* blocks, std::size_t rows, std::size_t cols,
                     std::size_t ld, const double* sigma, double* t)
{
    double squares[B] = {}, largest[B] = {};
    for (std::size_t k = 0; k < cols; ++k) {
        const double* run[B];
        for (int b = 0; b < B; ++b) run[b] = blocks[b] + k * ld;
        for (std::size_t i = 0; i < rows; ++i)
            for (int b = 0; b < B; ++b) {
                const double v = run[b][i];
                squares[b] += v * v;
                largest[b] = std::max(largest[b], std::abs(v));
            }
    }
    const double m = static_cast<double>(rows * cols);
    for (int b = 0; b < B; ++b) {
        const double s = sigma[b];
        if (s == 0) {
            t[b] = 0.0;
        } else if (std::isnan(squares[b])) {
            // A NaN square comes from a NaN value (squares do not cancel): the first one.
            t[b] = squares[b];
            for (std::size_t k = cols; k-- > 0;)
                for (std::size_t i = rows; i-- > 0;)
                    if (std::isnan(blocks[b][i + k * ld])) t[b] = blocks[b][i + k * ld];
        } else {
            const double variance = squares[b] / m - s * s;
            t[b] = variance > 0 ? s * s / std::sqrt(variance) : largest[b];
        }
    }
}

}  // namespace

void bayes_block_thresholds(const double* const* blocks, int count, std::size_t rows,
                            std::size_t cols, std::size_t ld, const double* sigma, double* t)
{
    switch (count) {
        case 1:
            return bayes_of_blocks<1>(blocks, rows, cols, ld, sigma, t);
        case 2:
            return bayes_of_blocks<2>(blocks, rows, cols, ld, sigma, t);
        case 3:
            return bayes_of_blocks<3>(blocks, rows, cols, ld, sigma, t);
        default:
            for (int b = 0; b < count; b += 3)
                bayes_block_thresholds(blocks + b, std::min(3, count - b), rows, cols, ld,
                                       sigma + b, t + b);
    }
}

}  // namespace shrinkage
