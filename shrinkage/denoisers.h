// Wavelet denoising of signals and images: analysis, thresholds level by level (in 2-D subband by
// subband), shrinkage of the details and synthesis, the transforms run through their plug-ins'
// plans (orthogonal/plans.h, stationary/plans.h). The arguments are checked by the plans in
// shrinkage/plans.h and shrinkage/planar_plans.h.
#pragma once

#include <cstddef>

namespace shrinkage {

// The threshold of a level or subband of count details: sigma sqrt(2 log N) with N the samples or
// pixels of the input, hybrid SURE, or BayesShrink (bayes_threshold). wiener, the translation-
// invariant image denoiser's only, has no threshold of its own: a pilot estimate, each detail
// plane shrunk by the kind given at the hybrid SURE threshold of its unshifted block (the
// decimated transform's subband) with the whole plane's bound, then every noisy detail d weighed
// by p^2 / (p^2 + sigma^2), p the pilot's coefficient at d's place in its own table
// (wiener_shrink).
enum class Rule { universal, sure, bayes, wiener };
enum class Shrink { hard, soft, garrote };
// Where an estimated noise level comes from: the finest details alone (in 2-D the finest diagonal
// ones), each level's own (in 2-D its diagonal details), or each subband's own (in 1-D a level's).
enum class Noise { finest, level, subband };

// How a denoiser thresholds: sigma >= 0, or NaN to estimate it by noise_sigma as `noise` says.
struct Shrinkage {
    Rule rule;
    Shrink kind;
    Noise noise;
    double sigma;
};

// ortho_denoise: x holds n = 2^J samples (J >= 1), 0 <= L <= J, h holds m >= 1 taps. wc (n) gets
// the thresholded coefficients in ortho_decompose's layout, t (J) the threshold of level j at t[j]
// (0 below L), y (n) the synthesis of wc. No output may alias another or x.
void ortho_denoise(const double* x, int n, int L, const double* h, int m, const Shrinkage& s,
                   double* y, double* wc, double* t);

// stationary_denoise: the same arguments; table (n x (J - L + 1), column-major) gets the
// thresholded stationary_decompose table (column l >= 1 holds level J - l for every shift, column
// 0 the coarse values, left as they are), and y (n) is stationary_reconstruct of the table.
void stationary_denoise(const double* x, int n, int L, const double* h, int m, const Shrinkage& s,
                        double* y, double* table, double* t);

// planar_denoise: x an nrows x ncols image (column-major, both sides powers of two, J = log2 of
// the shorter one >= 1), 0 <= L <= J. wc (nrows x ncols) gets the thresholded planar_decompose
// coefficients, y (nrows x ncols) their synthesis, t (3 x J, column-major) the thresholds of
// level j in column j: the details of the columns, of the rows, and the diagonal ones (0 below
// L). No output may alias another or x. Without shrink_wc, wc may hold the coefficients before
// they were shrunk (scratch for a caller who wants y alone), and y is the same. With `across`, x
// holds the image row by row (as from_rows reads it); the results are the same.
void planar_denoise(const double* x, int nrows, int ncols, int L, const double* h, int m,
                    const Shrinkage& s, double* y, double* wc, double* t, bool shrink_wc = true,
                    bool across = false);

// to (rows x cols, column-major) from x stored row by row: to[r + c * rows] = x[r * cols + c].
void from_rows(const double* x, std::size_t rows, std::size_t cols, double* to);

// The size of planar_stationary_denoise's table: n * n * (3 (J - L) + 1) values.
std::size_t planar_stationary_table_size(int n, int L);

// planar_stationary_denoise: x an n x n image, n = 2^J (J >= 1), 0 <= L <= J. table
// (planar_stationary_table_size(n, L) values) gets the thresholded planar_stationary_decompose
// table (plane 0, the coarse values, left as it is; planes 3l - 2 .. 3l hold level J - l), y
// (n x n) its synthesis averaged over the shifts, t (3 x J) the thresholds as planar_denoise's.
// The planes are thresholded on several threads, each as a serial call would. With Rule::wiener,
// table gets the weighed table and t the pilot's thresholds.
void planar_stationary_denoise(const double* x, int n, int L, const double* h, int m,
                               const Shrinkage& s, double* y, double* table, double* t);

}  // namespace shrinkage
