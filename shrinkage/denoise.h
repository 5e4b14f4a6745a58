// Wavelet denoising of one signal: analysis, thresholds level by level, shrinkage of the details
// and synthesis, the transforms run through their plug-ins' plans (orthogonal/plans.h,
// stationary/plans.h). The arguments are checked by the plans in shrinkage/plans.h.
#pragma once

namespace shrinkage {

enum class Rule { universal, sure };  // sigma sqrt(2 log n), or hybrid SURE per level
enum class Shrink { hard, soft, garrote };

// ortho_denoise: x holds n = 2^J samples (J >= 1), 0 <= L <= J, h holds m >= 1 taps; sigma >= 0,
// or NaN to estimate it with noise_sigma from the finest details (n/2 .. n-1 of wc) when L < J.
// wc (n) gets the thresholded coefficients in ortho_decompose's layout, t (J) the threshold of
// level j at t[j] (0 below L), y (n) the synthesis of wc. No output may alias another or x.
void ortho_denoise(const double* x, int n, int L, const double* h, int m, Rule rule, Shrink kind,
                   double sigma, double* y, double* wc, double* t);

// stationary_denoise: the same arguments; table (n x (J - L + 1), column-major) gets the
// thresholded stationary_decompose table (column l >= 1 holds level J - l for every shift, column
// 0 the coarse values, left as they are), sigma is estimated from column 1 when NaN and L < J,
// and y (n) is stationary_reconstruct of the table.
void stationary_denoise(const double* x, int n, int L, const double* h, int m, Rule rule,
                        Shrink kind, double sigma, double* y, double* table, double* t);

}  // namespace shrinkage
