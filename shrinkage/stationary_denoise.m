function [y, table, t] = stationary_denoise (x, L, h, varargin)
% Translation-invariant wavelet denoising: shrinkage averaged over all circular shifts.
%
%   y = stationary_denoise (x, L, h)
%   y = stationary_denoise (x, L, h, rule, kind, sigma)
%   y = stationary_denoise (..., "mode", mode)
%   [y, table, t] = stationary_denoise (...)
%
% x is a signal of n = 2^J finite samples (a row or a column; integers are read as double), L the
% coarsest level (0 <= L < J), h an orthonormal low-pass filter (not empty). stationary_decompose builds the table of the pyramid transforms of
% x and all its circular shifts; its detail columns 2 .. J-L+1 (column l+1 holds level J-l for
% every shift) are thresholded and its coarse column 1 is left as it is; stationary_reconstruct
% averages the rebuilt shifts. Shrinking every shift and averaging removes the artefacts that
% the position of a jump relative to the dyadic grid gives ortho_denoise. A level L >= J leaves
% nothing to threshold: y is x, with a warning multiscale:stationary_denoise:level.
%
% rule is "universal" (default; sigma * sqrt (2 log n)), "sure" (the hybrid SURE threshold of
% sure_threshold over the n values of each level) or "bayes" (bayes_threshold of each level);
% kind is "hard", "soft" or "garrote", by default "hard" with "universal", "garrote" with "sure"
% and "soft" with "bayes"; sigma the noise level, a finite scalar >= 0, or where its estimate
% comes from: "finest" (default, noise_sigma of the finest column) or "level" (each column's
% own; "subband" is the same). The defaults measured best on the four classic signals (n = 2048,
% signal-to-noise ratio 7, daub8, L = 5, 20 noise draws; bench/compare_denoise.py --grid): rms
% error 0.263, 0.358, 0.358, 0.197 (doppler, blocks, bumps, heavisine), the least of every rule
% and kind on each.
%
% y has x's shape; table holds the thresholded table, t(j+1) the threshold of level j
% (j = L .. J-1; entries 1 .. L are 0).
%
% "mode", mode ends the call to take a signal of any length n >= 2, as in ortho_denoise: x is
% extended to the next 2^J with extend_signal (mode "periodization", the default, takes 2^J
% samples only), denoised and cropped back; table and t are then the extension's.
%
% Example:
%   n = 2048;
%   x = classic_signal ("blocks", n);
%   x = 7 * x / std (x);
%   randn ("seed", 1);
%   y = stationary_denoise (x + randn (1, n), 5, orthonormal_filter ("haar"));
%
% See also: ortho_denoise, noise_sigma, universal_threshold, sure_threshold, soft_threshold.
error ('multiscale:stationary_denoise:notCompiled', ...
       'stationary_denoise: the compiled MEX file is missing; build the toolbox first');
end

%!test
%! ## Universal soft thresholding of every detail column, coarse column untouched, and the
%! ## result equal to the average of ortho_denoise over all circular shifts.
%! n = 64;
%! h = orthonormal_filter ("daub4");
%! randn ("seed", 2);
%! x = classic_signal ("blocks", n) + 0.3 * randn (1, n);
%! sigma = 0.3;
%! [y, T, t] = stationary_denoise (x, 2, h, "universal", "soft", sigma);
%! full = stationary_decompose (x, 2, h);
%! assert (T(:, 1), full(:, 1));
%! assert (T(:, 2:end), soft_threshold (full(:, 2:end), sigma * sqrt (2 * log (n))));
%! assert (t(3:6), repmat (sigma * sqrt (2 * log (n)), 1, 4), eps);
%! average = zeros (1, n);
%! for s = 0:n-1
%!   average += circshift (ortho_denoise (circshift (x, s), 2, h, "universal", "soft", sigma), -s);
%! endfor
%! assert (y, average / n, 1e-12);

%!test
%! ## The classic signals at a signal-to-noise ratio of 7, n = 2048, L = 5: at every seed the
%! ## translation-invariant error is below the orthogonal one, and both below the noise. (Soft
%! ## thresholding at the universal threshold oversmooths bumps and blocks beyond the noise
%! ## level, and SURE is made for soft and garrote shrinkage, so those pairs are left out.)
%! n = 2048;
%! h = orthonormal_filter ("daub8");
%! for name = classic_signal ()
%!   clean = classic_signal (name{1}, n);
%!   clean = 7 * clean / std (clean);
%!   for method = {{"universal", "hard"}, {"universal", "garrote"}, {"sure", "soft"}, {"sure", "garrote"}}
%!     for seed = 1:10
%!       randn ("seed", seed);
%!       noisy = clean + randn (1, n);
%!       orthogonal = norm (ortho_denoise (noisy, 5, h, method{1}{:}) - clean);
%!       invariant = norm (stationary_denoise (noisy, 5, h, method{1}{:}) - clean);
%!       if (! (invariant < orthogonal && orthogonal < norm (noisy - clean)))
%!         error ("%s, %s %s, seed %d: errors %g (invariant) %g (orthogonal) %g (noisy)", name{1},
%!                method{1}{:}, seed, invariant, orthogonal, norm (noisy - clean));
%!       endif
%!     endfor
%!   endfor
%! endfor

%!error <requires a signal of n = 2\^J samples> stationary_denoise (ones (2, 4), 1, [1 1] / sqrt (2))
%!error <requires an integer level L .= 0> stationary_denoise (1:8, -1, [1 1] / sqrt (2))
%!error <rule must be> stationary_denoise (1:8, 1, [1 1] / sqrt (2), "minimax")
%!error id=multiscale:stationary_denoise:nargin stationary_denoise ()
%!error id=multiscale:stationary_denoise:nargin stationary_denoise (1:8, 1, [1 1] / sqrt (2), "sure", "soft", 1, 2)
%!test
%! % The defaults: hard shrinkage with the universal threshold, garrote with SURE, soft with
%! % BayesShrink.
%! x = classic_signal ('blocks', 256) + 0.3 * cos (1:256);
%! h = orthonormal_filter ('haar');
%! assert (stationary_denoise (x, 3, h), stationary_denoise (x, 3, h, 'universal', 'hard'));
%! assert (stationary_denoise (x, 3, h, 'sure'), stationary_denoise (x, 3, h, 'sure', 'garrote'));
%! assert (stationary_denoise (x, 3, h, 'bayes'), stationary_denoise (x, 3, h, 'bayes', 'soft'));
