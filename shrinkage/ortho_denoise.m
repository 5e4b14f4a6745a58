function [y, wc, t] = ortho_denoise (x, L, h, varargin)
% Wavelet denoising (shrinkage) of a noisy signal with the orthogonal transform.
%
%   y = ortho_denoise (x, L, h)
%   y = ortho_denoise (x, L, h, rule, kind, sigma)
%   y = ortho_denoise (..., "mode", mode)
%   [y, wc, t] = ortho_denoise (...)
%
% x is a signal of n = 2^J finite samples (a row or a column; integers are read as double), L the
% coarsest level (0 <= L < J), h an orthonormal low-pass filter (orthonormal_filter; not empty).
% ortho_decompose analyses x; the detail blocks of levels L .. J-1 (entries 2^L+1 .. n) are
% thresholded and the coarse block (entries 1 .. 2^L) is left as it is; ortho_reconstruct brings
% the signal back. A level L >= J leaves nothing to threshold: y is x, with a warning
% multiscale:ortho_denoise:level.
%
% rule picks the threshold of each level:
%   "sure"       (default) SureShrink: the hybrid SURE threshold of sure_threshold
%   "universal"  sigma * sqrt (2 log n)
%   "bayes"      BayesShrink: bayes_threshold of the level's details
% kind is "hard", "soft" or "garrote"; by default "garrote" with "sure", "hard" with "universal"
% and "soft" with "bayes". sigma is the noise level, a finite scalar >= 0, or where its estimate
% comes from: "finest" (the default: noise_sigma of the finest details), or "level" (each
% level's from its own details; "subband" is the same in one dimension). These defaults measured
% best on the four classic signals (n = 2048, signal-to-noise ratio 7, daub8, L = 5, 20 noise
% draws; bench/compare_denoise.py --grid): rms error 0.410, 0.539, 0.528, 0.255 (doppler, blocks,
% bumps, heavisine), a mean 0.433, against 0.438 for "universal" "hard", 0.445 for "sure" "soft"
% and 0.446 for "bayes" "soft".
%
% y has x's shape; wc holds the thresholded coefficients, t(j+1) the threshold of level j
% (j = L .. J-1; entries 1 .. L are 0).
%
% "mode", mode ends the call to take a signal of any length n >= 2: mode "periodization" (the
% default) is the periodized transform itself, on n = 2^J samples only; any of extend_signal's
% modes ("zero", "constant", "symmetric", "reflect", "periodic", "smooth", "antisymmetric",
% "antireflect") extends x to the next power of two 2^J with extend_signal, denoises the
% extension and gives back crop_signal of it, in x's shape; wc and t are then the extension's
% (2^J coefficients, J thresholds). A signal of 2^J samples is denoised as it is under every
% mode. On the four classic signals at n = 1000 (the settings above, L = 5), the modes
% differed by at most 4% in rms error, "zero" the least by a little.
%
% Example:
%   n = 2048;
%   x = classic_signal ("doppler", n);
%   x = 7 * x / std (x);
%   randn ("seed", 1);
%   y = ortho_denoise (x + randn (1, n), 5, orthonormal_filter ("daub8"), "sure");
%
% See also: stationary_denoise, noise_sigma, universal_threshold, sure_threshold,
% soft_threshold, classic_signal.
error ('multiscale:ortho_denoise:notCompiled', ...
       'ortho_denoise: the compiled MEX file is missing; build the toolbox first');
end

%!shared n, clean, noisy, h
%! n = 1024;
%! clean = classic_signal ("heavisine", n);
%! clean = 7 * clean / std (clean);
%! randn ("seed", 5);
%! noisy = clean + randn (1, n);
%! h = orthonormal_filter ("daub8");

%!test
%! ## The universal rule, soft: every detail shrunk by one threshold, the coarse block untouched.
%! [y, wc, t] = ortho_denoise (noisy, 4, h, "universal", "soft");
%! w = ortho_decompose (noisy, 4, h);
%! sigma = median (abs (w(n/2+1:n))) / 0.6745;
%! assert (t(5:10), repmat (sigma * sqrt (2 * log (n)), 1, 6), eps);
%! assert (wc(1:16), w(1:16));
%! assert (wc(17:n), sign (w(17:n)) .* max (abs (w(17:n)) - t(5), 0));
%! assert (y, ortho_reconstruct (wc, 4, h), 0);

%!test
%! ## Every rule and kind lowers the error of the noisy signal, and sigma = 0 changes nothing.
%! for rule = {"universal", "sure"}
%!   for kind = {"soft", "hard", "garrote"}
%!     y = ortho_denoise (noisy', 4, h, rule{1}, kind{1});
%!     assert (size (y), [n 1]);
%!     assert (norm (y' - clean) < 0.5 * norm (noisy - clean));
%!   endfor
%! endfor
%! assert (ortho_denoise (noisy, 4, h, "sure", "soft", 0), noisy, 1e-12);

%!error <requires a signal of n = 2\^J samples> ortho_denoise (1:6, 1, [1 1] / sqrt (2))
%!error <requires an integer level L .= 0> ortho_denoise (1:8, -1, [1 1] / sqrt (2))
%!error <rule must be "universal", "sure" or "bayes"> ortho_denoise (1:8, 1, [1 1] / sqrt (2), "visu")
%!error <kind must be "soft", "hard" or "garrote"> ortho_denoise (1:8, 1, [1 1] / sqrt (2), "sure", "firm")
%!error id=multiscale:ortho_denoise:nargin ortho_denoise ()
%!error id=multiscale:ortho_denoise:nargin ortho_denoise (1:8, 1, [1 1] / sqrt (2), "sure", "soft", 1, 2)
%!test
%! % The shared checks name the function called in the identifier, not themselves.
%! h = [1 1] / sqrt (2);
%! cases = {@() ortho_denoise (1:6, 1, h), "ortho_denoise:length";
%!          @() stationary_denoise (1:8, 1.5, h), "stationary_denoise:level";
%!          @() ortho_denoise (1:8, 1, h, "visu"), "ortho_denoise:option";
%!          @() soft_threshold (1:4, -1), "soft_threshold:threshold"};
%! for k = 1:rows (cases)
%!   err = struct ("identifier", "");
%!   try
%!     cases{k, 1} ();
%!   catch err
%!   end_try_catch
%!   assert (err.identifier, ["multiscale:" cases{k, 2}]);
%! endfor
%!test
%! % Refusals of both denoisers, each under the denoiser's own identifier: non-finite samples
%! % (which noise_sigma and the plug-ins would otherwise meet), text where a number belongs, a
%! % sigma that is not one finite value, and an empty filter.
%! h = [1 1] / sqrt (2);
%! x = 1:8;
%! cases = {{[NaN 2:8], 1, h}, "value"; {[1:7 -Inf], 1, h}, "value"; {[1:3 Inf 5:8], 1, h}, "value";
%!          {x, 1, h, "universal", "soft", [1 2]}, "value"; {x, 1, h, "sure", "soft", -1}, "value";
%!          {x, 1, h, "universal", "soft", NaN}, "value"; {x, 1, h, "sure", "soft", Inf}, "value";
%!          {x, 1, h, "sure", "soft", "1"}, "option"; {x, 1, h, "sure", "soft", {1}}, "type"; {"abcdefgh", 1, h}, "type";
%!          {x, "1", h}, "type"; {x, {1}, h}, "type"; {x, -1, h}, "level";
%!          {x, 1, []}, "filter"; {x, 1, zeros(1, 0)}, "filter"; {x, 1, "haar"}, "filter";
%!          {x, 1, h, 1}, "option"};
%! for f = {"ortho_denoise", "stationary_denoise"}
%!   for k = 1:rows (cases)
%!     err = struct ("identifier", "", "message", "");
%!     try
%!       feval (f{1}, cases{k, 1}{:});
%!     catch err
%!     end
%!     assert (strcmp (err.identifier, ["multiscale:" f{1} ":" cases{k, 2}]), [sprintf("%s, case %d", f{1}, k) ": " err.identifier]);
%!     assert (strncmp (err.message, [f{1} ": "], numel (f{1}) + 2), err.message);
%!   endfor
%! endfor

%!test
%! % A level L >= J leaves the signal as it is, with one warning per call.
%! h = orthonormal_filter ("daub4");
%! x = (1:8)';
%! for f = {@ortho_denoise, @stationary_denoise}
%!   for L = [3 5]
%!     id = ["multiscale:" func2str(f{1}) ":level"];
%!     state = warning ("off", id);
%!     [y, ~, t] = f{1} (x, L, h, "universal", "hard");
%!     warning (state);
%!     assert (y, x, 1e-12);
%!     assert (t, zeros (1, 3));
%!   endfor
%! endfor
%!warning id=multiscale:ortho_denoise:level ortho_denoise (1:8, 3, [1 1] / sqrt (2));
%!warning id=multiscale:stationary_denoise:level stationary_denoise (1:8, 4, [1 1] / sqrt (2));
%!warning <leaves the signal unchanged> ortho_denoise (1:8, 5, [1 1] / sqrt (2));

%!test
%! % Integer samples, levels and noise levels are read as double: an int32 sigma of 1 gives
%! % the universal threshold 3.72 of n = 1024, not a rounded 4.
%! x = int32 (round (100 * noisy));
%! for f = {@ortho_denoise, @stationary_denoise}
%!   [y, ~, t] = f{1} (x, int8 (4), h, "universal", "soft", int32 (1));
%!   assert (class (y), "double");
%!   assert (t(5), sqrt (2 * log (n)), eps);
%!   assert (y, f{1} (double (x), 4, h, "universal", "soft", 1), 1e-12);
%! endfor
%!test
%! % The defaults: SURE with garrote shrinkage, hard with the universal threshold, soft with
%! % BayesShrink, sigma from the finest details.
%! x = classic_signal ('heavisine', 256) + 0.3 * cos (1:256);
%! h = orthonormal_filter ('daub8');
%! assert (ortho_denoise (x, 3, h), ortho_denoise (x, 3, h, 'sure', 'garrote', 'finest'));
%! assert (ortho_denoise (x, 3, h, 'universal'), ortho_denoise (x, 3, h, 'universal', 'hard'));
%! assert (ortho_denoise (x, 3, h, 'bayes'), ortho_denoise (x, 3, h, 'bayes', 'soft'));
%! assert (ortho_denoise (x, 3, h, [], [], 0.3), ortho_denoise (x, 3, h, 'sure', 'garrote', 0.3));
%!test
%! % Any length through the mode option: extend, denoise, crop; 2^J samples as they are.
%! h = orthonormal_filter ("daub8");
%! randn ("seed", 3);
%! x = classic_signal ("doppler", 1000) + 0.1 * randn (1, 1000);
%! for f = {@ortho_denoise, @stationary_denoise}
%!   for mode = {"zero", "symmetric", "smooth"}
%!     [y, w, t] = f{1} (x, 5, h, "sure", [], [], "mode", mode{1});
%!     [ye, we, te] = f{1} (extend_signal (x, mode{1}), 5, h, "sure");
%!     assert (y, crop_signal (ye, 1000));
%!     assert ({w, t}, {we, te});
%!     assert (size (f{1} (x', 5, h, "mode", mode{1})), [1000 1]);
%!   end
%!   assert (f{1} (x(1:512), 4, h, "mode", "reflect"), f{1} (x(1:512), 4, h));
%!   assert (f{1} (x(1:512), 4, h, "mode", "periodization"), f{1} (x(1:512), 4, h));
%! end
%!error <mode must be "periodization", "zero"> ortho_denoise (1:10, 1, [1 1] / sqrt (2), "mode", "wrap")
%!error <requires a signal of n = 2\^J samples> ortho_denoise (1:10, 1, [1 1] / sqrt (2), "mode", "periodization")
%!error <requires a signal of n .= 2 samples> stationary_denoise (1, 0, [1 1] / sqrt (2), "mode", "zero")
%!error id=multiscale:ortho_denoise:nargin ortho_denoise (1:10, 1, [1 1] / sqrt (2), "sure", "soft", 1, 2, "mode", "zero")
%!test
%! % The README's example of a signal of 1000 samples, and the rms errors it prints.
%! h = orthonormal_filter ("daub8");
%! n = 1000;
%! x = classic_signal ("doppler", n);  x = 7 * x / std (x);
%! randn ("seed", 1);  noisy = x + randn (1, n);
%! y = ortho_denoise (noisy, 5, h, "mode", "symmetric");
%! z = stationary_denoise (noisy, 5, h, "mode", "symmetric");
%! rms = @(e) sqrt (mean (e .^ 2));
%! assert (round (1000 * [rms(noisy - x), rms(y - x), rms(z - x)]), [1014 572 410]);
%! xe = extend_signal (noisy, "symmetric");
%! assert (size (xe), [1 1024]);
%! assert (xe(13:1012), noisy);
%! back = crop_signal (ortho_reconstruct (ortho_decompose (xe, 5, h), 5, h), n);
%! assert (back, noisy, 1e-12);
%!test
%! % BayesShrink level by level, sigma of each level from its own details ("subband" the same).
%! x = classic_signal ('bumps', 256) + 0.5 * sin (1:256);
%! h = orthonormal_filter ('daub4');
%! [y, wc, t] = ortho_denoise (x, 3, h, 'bayes', 'hard', 'level');
%! w = ortho_decompose (x, 3, h);
%! for j = 3:7
%!   d = w(2^j+1:2^(j+1));
%!   assert (t(j+1), bayes_threshold (d, median (abs (d)) / 0.6745));
%!   assert (wc(2^j+1:2^(j+1)), hard_threshold (d, t(j+1)));
%! end
%! assert (ortho_denoise (x, 3, h, 'bayes', 'hard', 'subband'), y);
%! assert (stationary_denoise (x, 3, h, 'sure', 'soft', 'subband'), ...
%!         stationary_denoise (x, 3, h, 'sure', 'soft', 'level'));
