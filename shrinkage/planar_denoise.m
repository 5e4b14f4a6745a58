function [y, wc, t] = planar_denoise (x, L, h, varargin)
% Wavelet denoising (shrinkage) of a noisy image with the orthogonal planar transform.
%
%   y = planar_denoise (x, L, h)
%   y = planar_denoise (x, L, h, rule, kind, sigma)
%   y = planar_denoise (..., "mode", mode)
%   [y, wc, t] = planar_denoise (...)
%
% x is an image of 2^a x 2^b finite pixels (a, b >= 1; J = min (a, b)), of any real class:
% integers (uint8, uint16, ...) are read as the doubles they hold, not rescaled, and y is double.
% An m x n x k array (a colour image, k = 3) is denoised page by page, each page on its own.
% L is the coarsest level (0 <= L < J), h an orthonormal low-pass filter. planar_decompose
% analyses x; each subband of levels L .. J-1 (the details of the columns, of the rows and the
% diagonal ones) gets its own threshold and is shrunk, the coarse block is kept, and
% planar_reconstruct brings the image back. L >= J leaves nothing to threshold: y is x, with a
% warning multiscale:planar_denoise:level.
%
% rule picks the threshold of each subband:
%   "bayes"      (default) BayesShrink, bayes_threshold of the subband
%   "sure"       the hybrid SURE threshold of the subband (sure_threshold)
%   "universal"  sigma * sqrt (2 log N), N the pixels of the image
% kind is "hard", "soft" or "garrote"; by default "soft" with "bayes" and "sure", "hard" with
% "universal". sigma is the noise level, a finite scalar >= 0, or where its estimate comes from:
%   "finest"     (default) noise_sigma of the diagonal details of level J-1
%   "level"      each level's from its diagonal details
%   "subband"    each subband's from its own values
% The defaults measured best on ten grey images at noise levels 0.05, 0.1 and 0.2 of their range
% (symmlet8, J-L = 4, rms error over all: "bayes" soft 0.0434, "sure" soft 0.0447, "universal"
% hard 0.0602; "level" and "subband" estimates lose on textures).
%
% A trailing "mode", mode pair with a mode of extend_image ("symmetric", "reflect", "zero", ...)
% takes an image of any size of at least 2 x 2: each page is extended to the next powers of two,
% denoised and cropped back, and wc and t are the extension's; "periodization" (the default)
% keeps the 2^a x 2^b rule.
%
% y has x's shape; wc holds the thresholded coefficients (m x n per page, pages side by side),
% t(:, j+1) the thresholds of level j: the details of the columns, of the rows, the diagonal
% ones (3 x J per page; columns 1 .. L are 0).
%
% Example:
%   x = kron (magic (8), ones (32)) / 64;          % 256 x 256, piecewise constant
%   randn ("seed", 1);
%   noisy = x + 0.1 * randn (256);
%   y = planar_denoise (noisy, 3, orthonormal_filter ("haar"));
%
% See also: planar_stationary_denoise, denoise, ortho_denoise, bayes_threshold, planar_decompose.
error ('multiscale:planar_denoise:notCompiled', ...
       'planar_denoise: the compiled MEX file is missing; build the toolbox first');
end

%!shared clean, noisy, h
%! clean = kron (magic (8), ones (8)) / 64;
%! randn ("seed", 3);
%! noisy = clean + 0.1 * randn (64);
%! h = orthonormal_filter ("daub4");

%!test
%! % Each subband shrunk by its BayesShrink threshold, sigma from the finest diagonal details.
%! [y, wc, t] = planar_denoise (noisy, 3, h, "bayes", "hard");
%! w = planar_decompose (noisy, 3, h);
%! sigma = median (abs (reshape (w(33:64, 33:64), 1, []))) / 0.6745;
%! for j = 3:5
%!   r = 2 ^ j;
%!   blocks = {w(r+1:2*r, 1:r), w(1:r, r+1:2*r), w(r+1:2*r, r+1:2*r)};
%!   got = {wc(r+1:2*r, 1:r), wc(1:r, r+1:2*r), wc(r+1:2*r, r+1:2*r)};
%!   for b = 1:3
%!     assert (t(b, j+1), bayes_threshold (blocks{b}, sigma));
%!     assert (got{b}, hard_threshold (blocks{b}, t(b, j+1)));
%!   end
%! end
%! assert (t(:, 1:3), zeros (3, 3));
%! assert (wc(1:8, 1:8), w(1:8, 1:8));
%! assert (y, planar_reconstruct (wc, 3, h));

%!test
%! % The rules and kinds that suit this blocky image lower the error (soft and garrote shrinkage
%! % at the universal threshold, and noise levels estimated level by level, where the blocks'
%! % edges reach every level, keep too little of it); the defaults are "bayes", "soft",
%! % "finest"; sigma = 0 changes nothing.
%! methods = {"universal", "hard", "finest"; "sure", "hard", "finest"; "sure", "soft", "finest";
%!            "sure", "garrote", "finest"; "bayes", "hard", "finest"; "bayes", "soft", "finest";
%!            "bayes", "garrote", "finest"};
%! for k = 1:rows (methods)
%!   y = planar_denoise (noisy, 2, h, methods{k, :});
%!   assert (norm (y - clean, "fro") < norm (noisy - clean, "fro"), strjoin (methods(k, :), " "));
%! end
%! assert (planar_denoise (noisy, 2, h), planar_denoise (noisy, 2, h, "bayes", "soft", "finest"));
%! assert (planar_denoise (noisy, 2, h, "universal"), planar_denoise (noisy, 2, h, "universal", "hard"));
%! assert (planar_denoise (noisy, 2, h, "sure", [], 0), noisy, 1e-12);

%!test
%! % A rectangle, a colour image page by page, and integer pixels read as double.
%! r = noisy(1:16, :);
%! [y, wc, t] = planar_denoise (r, 1, h);
%! assert (size (y), [16 64]);
%! assert (size (t), [3 4]);
%! c = cat (3, noisy, 2 * noisy, -noisy);
%! [y, wc, t] = planar_denoise (c, 2, h);
%! assert (size (y), [64 64 3]);
%! assert (size (t), [3 18]);
%! for k = 1:3
%!   [yk, wk, tk] = planar_denoise (c(:, :, k), 2, h);
%!   assert (y(:, :, k), yk);
%!   assert (wc(:, 64*k-63:64*k), wk);
%!   assert (t(:, 6*k-5:6*k), tk);
%! end
%! u = uint8 (200 * abs (noisy));
%! assert (planar_denoise (u, 2, h), planar_denoise (double (u), 2, h));
%! assert (class (planar_denoise (uint16 (u), 2, h)), "double");

%!error id=multiscale:planar_denoise:length planar_denoise (ones (6, 8), 1, [1 1] / sqrt (2))
%!error id=multiscale:planar_denoise:length planar_denoise (ones (1, 8), 1, [1 1] / sqrt (2))
%!error id=multiscale:planar_denoise:value planar_denoise ([NaN 1; 1 1], 0, [1 1] / sqrt (2))
%!error id=multiscale:planar_denoise:option planar_denoise (ones (4), 1, [1 1] / sqrt (2), "visu")
%!error id=multiscale:planar_denoise:option planar_denoise (ones (4), 1, [1 1] / sqrt (2), "bayes", "soft", "all")
%!error id=multiscale:planar_denoise:nargin planar_denoise (ones (4), 1)
%!warning id=multiscale:planar_denoise:level planar_denoise (ones (4, 8), 2, [1 1] / sqrt (2));
