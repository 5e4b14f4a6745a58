function y = garrote_threshold (x, t)
% Non-negative garrote thresholding: between hard and soft thresholding.
%
%   y = garrote_threshold (x, t)
%
% x is any real array; t >= 0 is a scalar or an array of x's size.
% y(i) = x(i) - t^2 / x(i) where |x(i)| > t, and 0 elsewhere: large values lose little, values
% near the threshold lose almost all. y has x's shape.
%
% Non-finite values: NaN stays NaN; an infinite value stays infinite above a finite threshold;
% an infinite threshold zeros every value but NaN, infinite ones included (|x(i)| > t fails). The
% three rules (hard_threshold, soft_threshold, garrote_threshold) agree on all of these. Integer
% arrays are read as double; y is double then.
%
% Example:
%   garrote_threshold ([-4 -1 0.5 2], 1)   % [-3.75 0 0 1.5]
%
% See also: hard_threshold, soft_threshold, ortho_denoise, stationary_denoise.
error ('multiscale:garrote_threshold:notCompiled', ...
       'garrote_threshold: the compiled MEX file is missing; build the toolbox first');
end

%!assert (garrote_threshold ([-4 -1 0.5 2 1], 1), [-3.75 0 0 1.5 0])
%!assert (garrote_threshold ([3; -2], 0), [3; -2])
%!assert (garrote_threshold ([2 -2; 3 -4], [1 2; 4 2]), [1.5 0; 0 -3])
%!test
%! ## Between hard and soft thresholding, everywhere.
%! x = linspace (-5, 5, 101);
%! g = garrote_threshold (x, 1.5);
%! assert (all (abs (soft_threshold (x, 1.5)) <= abs (g) & abs (g) <= abs (hard_threshold (x, 1.5))));
%!error <requires a real array and a threshold t> garrote_threshold ([1 2], [1 2 3])
%!error id=multiscale:garrote_threshold:nargin garrote_threshold ()
