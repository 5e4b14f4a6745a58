// Shrinkage of wavelet coefficients: the three thresholding rules, the noise level of the finest
// details, the universal, the SURE and the BayesShrink thresholds. Plain functions on raw arrays;
// they check nothing (the plans in shrinkage/plans.h do) and cannot fail. Every routine computes
// in the order the toolbox's formulas are written, so that one call gives the same bits in every
// host.
#pragma once

#include <cstddef>

namespace shrinkage {

// y[i] = x[i] where |x[i]| > t[i], and 0 elsewhere. x and y hold n values, t holds n values, or
// one (t_count == 1) that stands for all. NaN stays NaN; an infinite threshold zeros every value
// but NaN. y may alias x.
void hard_threshold(const double* x, std::size_t n, const double* t, std::size_t t_count,
                    double* y);

// y[i] = sign(x[i]) * max(|x[i]| - t[i], 0), sign(0) = 0, max(NaN, 0) = 0: NaN stays NaN, and an
// infinite value under an infinite threshold gives 0. Lengths and aliasing as hard_threshold.
void soft_threshold(const double* x, std::size_t n, const double* t, std::size_t t_count,
                    double* y);

// y[i] = x[i] - t[i]^2 / x[i] where |x[i]| > t[i], NaN where x[i] is NaN, and 0 elsewhere.
// Lengths and aliasing as hard_threshold.
void garrote_threshold(const double* x, std::size_t n, const double* t, std::size_t t_count,
                       double* y);

// The median of |d[0 .. n-1]|, n >= 1: the middle value of the sorted magnitudes, or the sum of
// the two middle ones halved for even n; NaN when any value is NaN. work holds n doubles; d is
// not changed and may not alias work.
double median_magnitude(const double* d, std::size_t n, double* work);

// median_magnitude of the values of a block of a column-major array, taken column by column: cols
// runs of rows values, run k at d + k * ld (rows, cols >= 1). work holds rows * cols doubles.
double block_median_magnitude(const double* d, std::size_t rows, std::size_t cols, std::size_t ld,
                              double* work);

// The noise level of n detail coefficients: median_magnitude(d, n, work) / 0.6745.
double noise_sigma(const double* d, std::size_t n, double* work);

// The universal threshold sigma * sqrt(2 log n).
double universal_threshold(double sigma, double n);

// The threshold that minimises Stein's unbiased risk estimate of soft thresholding of the m
// values d / sigma (m >= 1, sigma > 0), over 0 <= s <= sqrt(2 log m):
//   SURE(s) = m - 2 #{i : |x_i| <= s} + sum_i min(x_i^2, s^2),
// tried at 0, at every x_i^2 below the bound (the last of a run of equal values) and at the bound,
// after one sort; the first minimum wins. With hybrid, a sparse level, sum(x_i^2 - 1) / m <=
// (log2 m)^1.5 / sqrt(m) (the sum taken in ascending order of x_i^2), gets the bound instead.
// Returns t = sigma * s and risk = SURE(s) * sigma^2. work holds m doubles; d may not alias it.
struct Sure {
    double threshold;
    double risk;
};
Sure sure_threshold(const double* d, std::size_t m, double sigma, bool hybrid, double* work);
// The same, with spare (m doubles, not aliasing d or work) as the sort's buffer; null for one of
// its own.
Sure sure_threshold(const double* d, std::size_t m, double sigma, bool hybrid, double* work,
                    double* spare);
// The same over m values that sample a larger set of `population` values: the bound
// sqrt(2 log population), and the sparsity test with population for m on its right-hand side,
// (log2 population)^1.5 / sqrt(population).
Sure sure_threshold(const double* d, std::size_t m, double sigma, bool hybrid, double* work,
                    double* spare, double population);

// The BayesShrink threshold of the m >= 1 values d for noise level sigma >= 0: sigma^2 / s with
// s = sqrt(max(mean(d^2) - sigma^2, 0)), the deviation of the signal under the noise (the squares
// summed in index order); max |d| when s = 0, which zeros every value under each rule, and 0
// when sigma = 0. NaN when d holds NaN.
double bayes_threshold(const double* d, std::size_t m, double sigma);

// The empirical Wiener shrinkage of n coefficients d by a pilot estimate's p at the same places:
// y[i] = d[i] p[i]^2 / (p[i]^2 + sigma^2), so 0 where p[i] = 0 and d[i] itself for sigma = 0.
// y may alias d.
void wiener_shrink(const double* d, const double* p, std::size_t n, double sigma, double* y);

// t[b] = bayes_threshold of block b for noise level sigma[b], b < count, each block's values
// taken column by column as block_median_magnitude takes them (all blocks of one shape: rows x
// cols, column stride ld), the sums of the blocks computed side by side.
void bayes_block_thresholds(const double* const* blocks, int count, std::size_t rows,
                            std::size_t cols, std::size_t ld, const double* sigma, double* t);

}  // namespace shrinkage
