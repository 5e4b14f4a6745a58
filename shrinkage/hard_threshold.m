function y = hard_threshold (x, t)
% Hard thresholding: keep the values above a threshold, zero the rest.
%
%   y = hard_threshold (x, t)
%
% x is any real array; t >= 0 is a scalar or an array of x's size. y(i) = x(i) where
% |x(i)| > t, and 0 elsewhere. y has x's shape.
%
% Non-finite values: NaN stays NaN; an infinite value stays infinite above a finite threshold;
% an infinite threshold zeros every value but NaN, infinite ones included (|x(i)| > t fails). The
% three rules (hard_threshold, soft_threshold, garrote_threshold) agree on all of these. Integer
% arrays are read as double; y is double then.
%
% Example:
%   hard_threshold ([-3 -1 0.5 2], 1)      % [-3 0 0 2]
%
% See also: soft_threshold, garrote_threshold, ortho_denoise, stationary_denoise.
error ('multiscale:hard_threshold:notCompiled', ...
       'hard_threshold: the compiled MEX file is missing; build the toolbox first');
end

%!assert (hard_threshold ([-3 -1 0.5 2 1], 1), [-3 0 0 2 0])
%!assert (hard_threshold ([1; -2], 0), [1; -2])
%!assert (hard_threshold ([1 -2; 3 -4], [0.5 2; 4 1]), [1 0; 0 -4])
%!test
%! % The three rules on non-finite values, under a finite and an infinite threshold.
%! x = [NaN Inf -Inf 5 -0.5];
%! cases = {@hard_threshold, 1, [NaN Inf -Inf 5 0];
%!          @soft_threshold, 1, [NaN Inf -Inf 4 0];
%!          @garrote_threshold, 1, [NaN Inf -Inf 4.8 0];
%!          @hard_threshold, Inf, [NaN 0 0 0 0];
%!          @soft_threshold, Inf, [NaN 0 0 0 0];
%!          @garrote_threshold, Inf, [NaN 0 0 0 0]};
%! for k = 1:rows (cases)
%!   assert (cases{k, 1} (x, cases{k, 2}), cases{k, 3}, 1e-15);
%!   assert (cases{k, 1} (x, repmat (cases{k, 2}, size (x))), cases{k, 3}, 1e-15);
%! endfor
%! assert (hard_threshold (Inf, Inf), 0);
%!test
%! % Integer values and thresholds are read as double; text is refused as a type.
%! assert (hard_threshold (int8 ([-3 1 2]), int8 (1)), [-3 0 2]);
%! assert (class (hard_threshold (int8 ([-3 1 2]), 1)), "double");
%! assert (soft_threshold (int32 ([2 3]), 0.5), [1.5 2.5]);
%! assert (soft_threshold ([2 5], int32 (3)), [0 2]);
%! assert (garrote_threshold (int32 ([2 3 10]), 1), [1.5, 3 - 1/3, 9.9], 1e-15);
%!test
%! % N-d arrays keep their dimensions through every rule.
%! x = reshape (-4:3, 2, 2, 2);
%! assert (hard_threshold (x, 1), x .* (abs (x) > 1));
%! assert (size (soft_threshold (x, 1)), [2 2 2]);
%! assert (size (garrote_threshold (x, 1)), [2 2 2]);
%!error id=multiscale:hard_threshold:type hard_threshold ("abc", 1)
%!error id=multiscale:soft_threshold:type soft_threshold ([1 2], "1")
%!error id=multiscale:garrote_threshold:type garrote_threshold ({1}, 1)
%!error id=multiscale:garrote_threshold:type garrote_threshold (true, 1)
%!error <requires a real array and a threshold t> hard_threshold ([1 2], -1)
%!error <requires a real array and a threshold t> hard_threshold ([1 2] + 1i, 1)
%!error id=multiscale:hard_threshold:nargin hard_threshold (1)
