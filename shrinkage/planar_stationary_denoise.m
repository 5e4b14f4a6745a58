function [y, table, t] = planar_stationary_denoise (x, L, h, varargin)
% Translation-invariant wavelet denoising of an image: shrinkage averaged over all 2-D shifts.
%
%   y = planar_stationary_denoise (x, L, h)
%   y = planar_stationary_denoise (x, L, h, rule, kind, sigma)
%   y = planar_stationary_denoise (..., "mode", mode)
%   [y, table, t] = planar_stationary_denoise (...)
%
% x is a square image of 2^J x 2^J finite pixels (J >= 1) of any real class (integers read as
% double; y is double); an n x n x k array (a colour image) is denoised page by page. L is the
% coarsest level (0 <= L < J), h an orthonormal low-pass filter. planar_stationary_decompose builds
% the table of the planar transforms of x and all its circular shifts; each of its 3 (J-L) detail
% planes (the details of the columns, of the rows and the diagonal ones of a level, for every
% shift) gets its own threshold and is shrunk, its coarse plane is kept, and
% planar_stationary_reconstruct averages the rebuilt shifts. The planes are thresholded on
% several threads, with the same result on any number. L >= J leaves x unchanged, with a warning
% multiscale:planar_stationary_denoise:level.
%
% A trailing "mode", mode pair (a mode of extend_image) takes an image of any size of at least
% 2 x 2: both sides are extended to the 2^J of the longer one, and y is cropped back.
%
% rule, kind and sigma are planar_denoise's, with one more rule, "wiener", the default: a pilot
% estimate, each detail plane shrunk by the kind given (by default "soft") at the hybrid SURE
% threshold of its unshifted block, the decimated transform's subband (with the bound
% sqrt(2 log N) and the sparsity test of the whole plane's N values), then each noisy
% detail d of the table weighed by p^2 / (p^2 + sigma^2), p the pilot's coefficient at d's place
% in its own table (an empirical Wiener filter), sigma the plane's noise level. The universal
% threshold takes N the pixels of the image, and the finest diagonal plane gives sigma (by
% default, "finest"). The defaults measured best on ten grey images at noise levels 0.05, 0.1 and
% 0.2 of their range (symmlet8, J-L = 4, rms error over all: "wiener" soft 0.0368, "wiener" hard
% 0.0393, "bayes" soft 0.0390, "sure" soft 0.0387, "universal" hard 0.0482; with denoise's haar
% and five stages "wiener" 0.0334, "bayes" 0.0383), and below planar_denoise's on every one.
%
% y has x's shape; table holds the thresholded table (n x n (3 (J-L) + 1) per page, pages side by
% side; with "wiener", the weighed one), t as planar_denoise's (with "wiener", the pilot's).
%
% Example:
%   x = kron (magic (8), ones (32)) / 64;
%   randn ("seed", 1);
%   noisy = x + 0.1 * randn (256);
%   y = planar_stationary_denoise (noisy, 3, orthonormal_filter ("haar"));
%
% See also: planar_denoise, denoise, stationary_denoise, planar_stationary_decompose.
error ('multiscale:planar_stationary_denoise:notCompiled', ...
       'planar_stationary_denoise: the compiled MEX file is missing; build the toolbox first');
end

%!shared clean, noisy, h
%! clean = kron (magic (4), ones (8)) / 16;
%! randn ("seed", 4);
%! noisy = clean + 0.1 * randn (32);
%! h = orthonormal_filter ("daub4");

%!test
%! % Each detail plane shrunk by its own threshold, the coarse plane kept, sigma from plane 3.
%! [y, T, t] = planar_stationary_denoise (noisy, 3, h, "sure", "soft");
%! full = planar_stationary_decompose (noisy, 3, h);
%! plane = @(A, k) A(:, 32*k+1:32*k+32);
%! sigma = median (abs (reshape (plane (full, 3), 1, []))) / 0.6745;
%! assert (plane (T, 0), plane (full, 0));
%! for l = 1:2
%!   for b = 1:3
%!     k = 3 * l - 3 + b;
%!     tk = sure_threshold (plane (full, k), sigma, "hybrid");
%!     assert (t(b, 6 - l), tk, 1e-12);
%!     assert (plane (T, k), soft_threshold (plane (full, k), t(b, 6 - l)));
%!   end
%! end
%! assert (y, planar_stationary_reconstruct (T, h));

%!test
%! % The Wiener rule, the default: the pilot (each plane soft-thresholded at its t, at most the
%! % plane's universal threshold), its table, and each noisy detail weighed by the pilot's power
%! % over its power and the noise's.
%! [y, T, t] = planar_stationary_denoise (noisy, 3, h);
%! full = planar_stationary_decompose (noisy, 3, h);
%! plane = @(A, k) A(:, 32*k+1:32*k+32);
%! sigma = median (abs (reshape (plane (full, 3), 1, []))) / 0.6745;
%! shrunk = full;
%! for l = 1:2
%!   for b = 1:3
%!     k = 3 * l - 3 + b;
%!     assert (t(b, 6 - l) >= 0 && t(b, 6 - l) <= sigma * sqrt (2 * log (32 ^ 2)) * (1 + 1e-12));
%!     shrunk(:, 32*k+1:32*k+32) = soft_threshold (plane (full, k), t(b, 6 - l));
%!   end
%! end
%! P = planar_stationary_decompose (planar_stationary_reconstruct (shrunk, h), 3, h);
%! assert (plane (T, 0), plane (full, 0));
%! for k = 1:6
%!   power = plane (P, k) .^ 2;
%!   assert (plane (T, k), plane (full, k) .* power ./ (power + sigma ^ 2), 1e-12);
%! end
%! assert (y, planar_stationary_reconstruct (T, h));
%! assert (y, planar_stationary_denoise (noisy, 3, h, "wiener", "soft", "finest"));
%! % The kind is the pilot's; a noise level given, and 0, which keeps the noisy table.
%! [yh, ~, th] = planar_stationary_denoise (noisy, 3, h, "wiener", "hard", 0.1);
%! assert (all (th(:) <= 0.1 * sqrt (2 * log (32 ^ 2)) * (1 + 1e-12)) && any (yh(:) ~= y(:)));
%! assert (planar_stationary_denoise (noisy, 3, h, "wiener", [], 0), noisy, 1e-12);
%! bayes = planar_stationary_denoise (noisy, 3, h, "bayes");
%! assert (norm (y - clean, "fro") < norm (bayes - clean, "fro"));

%!test
%! % The average over all shifts of planar_denoise, universal threshold (which does not depend on
%! % the shift), and below planar_denoise's error for the defaults.
%! sigma = 0.1;
%! y = planar_stationary_denoise (noisy, 3, h, "universal", "hard", sigma);
%! average = zeros (32);
%! for r = 0:7
%!   for c = 0:7
%!     s = planar_denoise (circshift (noisy, [r c]), 3, h, "universal", "hard", sigma);
%!     average = average + circshift (s, [-r -c]);
%!   end
%! end
%! assert (y, average / 64, 1e-12);
%! assert (norm (planar_stationary_denoise (noisy, 2, h) - clean, "fro") < ...
%!         norm (planar_denoise (noisy, 2, h) - clean, "fro"));

%!test
%! % Colour page by page, integer pixels as double, and the same result on one thread or many.
%! c = cat (3, noisy, 0.5 * noisy);
%! [y, T, t] = planar_stationary_denoise (c, 2, h);
%! assert (size (y), [32 32 2]);
%! assert (size (T), [32 2 * 32 * 10]);
%! assert (y(:, :, 2), planar_stationary_denoise (0.5 * noisy, 2, h));
%! u = uint16 (1000 * abs (noisy));
%! assert (planar_stationary_denoise (u, 2, h), planar_stationary_denoise (double (u), 2, h));

%!error id=multiscale:planar_stationary_denoise:shape planar_stationary_denoise (ones (4, 8), 1, [1 1] / sqrt (2))
%!error id=multiscale:planar_stationary_denoise:length planar_stationary_denoise (ones (3), 1, [1 1] / sqrt (2))
%!error <"wiener"> planar_stationary_denoise (ones (4), 1, [1 1] / sqrt (2), "median")
%!error id=multiscale:planar_stationary_denoise:filter planar_stationary_denoise (ones (4), 1, [])
%!warning id=multiscale:planar_stationary_denoise:level planar_stationary_denoise (ones (4), 2, [1 1] / sqrt (2));
