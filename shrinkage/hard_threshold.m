function y = hard_threshold (x, t)
% Hard thresholding: keep the values above a threshold, zero the rest.
%
%   y = hard_threshold (x, t)
%
% x is any real array; t >= 0 is a scalar or an array of x's size. y(i) = x(i) where
% |x(i)| > t, and 0 elsewhere. y has x's shape.
%
% Example:
%   hard_threshold ([-3 -1 0.5 2], 1)      # [-3 0 0 2]
%
% See also: soft_threshold, garrote_threshold, ortho_denoise, stationary_denoise.
  if (nargin != 2)
    error ("multiscale:hard_threshold:nargin", ...
           ["hard_threshold: wrong number of inputs (%d); the call is " ...
            "y = hard_threshold (x, t)"], nargin);
  endif
  check_threshold ("hard_threshold", x, t);
  y = x .* (abs (x) > t);
endfunction

%!assert (hard_threshold ([-3 -1 0.5 2 1], 1), [-3 0 0 2 0])
%!assert (hard_threshold ([1; -2], 0), [1; -2])
%!assert (hard_threshold ([1 -2; 3 -4], [0.5 2; 4 1]), [1 0; 0 -4])
%!error <requires a real array and a threshold t> hard_threshold ([1 2], -1)
%!error <requires a real array and a threshold t> hard_threshold ([1 2] + 1i, 1)
%!error id=multiscale:hard_threshold:nargin hard_threshold (1)
