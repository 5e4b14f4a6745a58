function y = denoise (x, varargin)
% Wavelet denoising of a signal or an image in one call, with the defaults that measured best.
%
%   y = denoise (x)
%   y = denoise (x, name, value, ...)
%
% A vector x (a row or a column of 2^J samples) is a signal; any other x is an image of
% 2^a x 2^b pixels, and an m x n x k array (a colour image) is denoised page by page. Samples of
% any real class are read as double (uint8 and uint16 pixels are not rescaled); y is double, in
% x's shape. The options, by name, each once at most, an empty value taking its default:
%   "method"   "stationary" (default): stationary_denoise for a signal, planar_stationary_denoise
%              for an image (square); "ortho": ortho_denoise, planar_denoise
%   "rule"     "universal", "sure" or "bayes" (an image with "stationary" also "wiener"); "kind"
%              "hard", "soft" or "garrote"; "sigma" a value >= 0 or "finest", "level",
%              "subband": as the denoiser takes them, with its defaults (a signal: "universal",
%              "hard"; an image: "wiener" with a "soft" pilot, "ortho" "bayes", "soft")
%   "level"    the coarsest level L: by default J - 7 for a signal, J - 5 for an image (J of the
%              shorter side), at least 0
%   "wavelet"  an orthonormal filter's name (see orthonormal_filter) or its taps: by default
%              "symmlet8" for a signal, "haar" for an image
%   "mode"     "periodization" (default: 2^J samples, 2^a x 2^b pixels) or a mode of
%              extend_signal ("symmetric", "reflect", "zero", ...): any length or size, extended,
%              denoised and cropped back (a square table for the translation-invariant image
%              denoiser, both sides taken to the longer one's 2^J)
% The defaults measured best: on the four classic signals (n = 2048, signal-to-noise ratio 7, 20
% noise draws) denoise (x) gives rms errors 0.247, 0.313, 0.347, 0.171 (doppler, blocks, bumps,
% heavisine); on ten grey images of range 1 with noise of sigma 0.05, 0.1 and 0.2, a mean
% 0.0337 ("bayes": 0.0383; symmlet8 and four stages: 0.0367), at most 1.03 times and on average
% 0.88 times scikit-image's best wavelet denoising. See bench/README.md for the tables.
%
% Example:
%   n = 2048;
%   x = classic_signal ("doppler", n);
%   x = 7 * x / std (x);
%   randn ("seed", 1);
%   y = denoise (x + randn (1, n));
%   y = denoise (x + randn (1, n), "method", "ortho", "rule", "sure", "wavelet", "daub8");
%   picture = imread (file_in_path (IMAGE_PATH, "octave-sombrero.png"));   % 286 x 489 x 3 uint8
%   y = denoise (picture, "mode", "symmetric");   % double, 286 x 489 x 3, channel by channel
%
% See also: stationary_denoise, ortho_denoise, planar_stationary_denoise, planar_denoise.
error ('multiscale:denoise:notCompiled', ...
       'denoise: the compiled MEX file is missing; build the toolbox first');
end

%!test
%! % Any size through "mode": each page extended, denoised and cropped back.
%! rand ("seed", 2);
%! x = rand (30, 45, 3);
%! y = denoise (x, "mode", "symmetric");
%! assert (size (y), [30 45 3]);
%! yo = denoise (x, "method", "ortho", "mode", "symmetric");
%! h = orthonormal_filter ("haar");
%! for k = 1:3
%!   xe = extend_image (x(:, :, k), "symmetric");   % 32 x 64: J = 5, L = 0
%!   assert (yo(:, :, k), crop_image (planar_denoise (xe, 0, h), [30 45]));
%! end
%! z = denoise (x(1, :, 1), "mode", "reflect");
%! assert (z, crop_signal (denoise (extend_signal (x(1, :, 1), "reflect")), 45));
%! file = file_in_path (IMAGE_PATH, "octave-sombrero.png");
%! if (~ isempty (file))
%!   picture = imread (file);                       % 286 x 489 x 3 uint8
%!   y = denoise (picture, "mode", "symmetric");
%!   assert ({size(y), class(y)}, {size(picture), "double"});
%!   assert (norm (y(:) - double (picture(:))) < 0.1 * norm (double (picture(:))));
%!   % The README's example: Octave's picture with noise, and the rms errors it prints.
%!   randn ("seed", 1);
%!   noisy = double (picture) + 20 * randn (size (picture));
%!   rms = @(e) sqrt (mean (e(:) .^ 2));
%!   y = denoise (noisy, "mode", "symmetric");
%!   yo = denoise (noisy, "method", "ortho", "mode", "symmetric");
%!   p = double (picture);
%!   assert (round (100 * [rms(noisy - p), rms(y - p), rms(yo - p)]), [1999 704 1115]);
%! end
%!test
%! % A signal goes to stationary_denoise or ortho_denoise with the defaults written out.
%! n = 256;
%! randn ("seed", 6);
%! x = classic_signal ("bumps", n) + 0.5 * randn (1, n);
%! h = orthonormal_filter ("symmlet8");
%! assert (denoise (x), stationary_denoise (x, 1, h, "universal", "hard"));
%! assert (denoise (x'), stationary_denoise (x', 1, h));
%! assert (denoise (x, "method", "ortho"), ortho_denoise (x, 1, h));
%! assert (denoise (x, "method", "ortho", "rule", "bayes", "kind", "garrote", "sigma", "level", ...
%!                  "level", 3, "wavelet", "haar"), ...
%!         ortho_denoise (x, 3, orthonormal_filter ("haar"), "bayes", "garrote", "level"));
%! assert (denoise (x, "wavelet", [1 1] / sqrt (2), "level", [], "rule", []), ...
%!         stationary_denoise (x, 1, [1 1] / sqrt (2)));

%!test
%! % An image goes to the image denoisers, a colour image page by page, integers as double.
%! randn ("seed", 7);
%! im = kron (magic (4), ones (16)) / 16 + 0.1 * randn (64);
%! h = orthonormal_filter ("haar");
%! assert (denoise (im), planar_stationary_denoise (im, 1, h));
%! assert (denoise (im, "method", "ortho"), planar_denoise (im, 1, h, "bayes", "soft"));
%! assert (denoise (im(1:16, :), "method", "ortho"), planar_denoise (im(1:16, :), 0, h));
%! c = cat (3, im, im');
%! y = denoise (c);
%! assert (size (y), [64 64 2]);
%! assert (y(:, :, 2), denoise (im'));
%! u = uint8 (100 * abs (im));
%! assert (denoise (u), denoise (double (u)));

%!error id=multiscale:denoise:option denoise (1:8, "method")
%!error id=multiscale:denoise:option denoise (1:8, "methods", "ortho")
%!error id=multiscale:denoise:option denoise (1:8, "rule", "sure", "rule", "bayes")
%!error <method must be "ortho" or "stationary"> denoise (1:8, "method", "planar")
%!error id=multiscale:denoise:filter denoise (1:8, "wavelet", "daub5")
%!error id=multiscale:denoise:shape denoise (ones (4, 8))
%!error id=multiscale:denoise:length denoise (1:6)
%!error id=multiscale:denoise:nargin denoise ()
