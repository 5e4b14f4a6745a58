function y = soft_threshold (x, t)
% Soft thresholding: shrink every value toward zero by a threshold.
%
%   y = soft_threshold (x, t)
%
% x is any real array; t >= 0 is a scalar or an array of x's size.
% y(i) = sign (x(i)) * max (|x(i)| - t, 0). y has x's shape.
%
% Non-finite values: NaN stays NaN; an infinite value stays infinite above a finite threshold;
% an infinite threshold zeros every value but NaN, infinite ones included (|x(i)| > t fails). The
% three rules (hard_threshold, soft_threshold, garrote_threshold) agree on all of these. Integer
% arrays are read as double; y is double then.
%
% Example:
%   soft_threshold ([-3 -1 0.5 2], 1)      % [-2 0 0 1]
%
% See also: hard_threshold, garrote_threshold, ortho_denoise, stationary_denoise.
error ('multiscale:soft_threshold:notCompiled', ...
       'soft_threshold: the compiled MEX file is missing; build the toolbox first');
end

%!assert (soft_threshold ([-3 -1 0.5 2 1], 1), [-2 0 0 1 0])
%!assert (soft_threshold ([1.5; -2], 0), [1.5; -2])
%!assert (soft_threshold ([1 -2; 3 -4], [0.5 2; 4 1]), [0.5 0; 0 -3])
%!error <requires a real array and a threshold t> soft_threshold ([1 2], NaN)
%!error id=multiscale:soft_threshold:nargin soft_threshold ()
