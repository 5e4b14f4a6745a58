function f = linear_triadic_predict (s, degree)
% One linear (quadratic point-value) triadic refinement: three values for each value of a sequence.
%
%   f = linear_triadic_predict (s, degree)
%
%   Each value s(k) is taken as the value at the centre of its block. Degree 2
%   gives the values, at the centres of the block's three thirds, of the
%   quadratic through s(k) and its two neighbours (at the ends, through the
%   first or last three values), so the middle value f(3k-1) is s(k) itself and
%   a quadratic sampled at the block centres is refined exactly. Degree 0
%   repeats s(k) three times. The refinement is linear in s; it is the linear
%   companion of nonlinear_triadic_predict (no pyramid uses it).
%
%   Inputs
%     s       the coarse sequence of n values: a row or a column; of a matrix with
%             more than one column, the first columns(s) values in storage order.
%             Degree 2 needs n >= 3.
%     degree  2 (quadratic average interpolation) or 0 (piecewise constant), read
%             from its first element and truncated toward zero (2.7 is 2, -0.3 is
%             0); any other value gives 3n zeros.
%
%   Output
%     f   1 x 3n, always a row: f(3k-2 .. 3k) refine s(k).
%
%   Called as a statement, without an output, it returns its result in ans.
%
%   Errors
%     A rejected call raises an error with the identifier
%     multiscale:linear_triadic_predict:<reason> (err.identifier in a catch block),
%     <reason> being one of nargin, nargout, type, length. Length and shape messages
%     end with the size received, for example "linear_triadic_predict requires at leas
%     t three values for degree 2 (got 1 x 2)".
%
%   Example
%     f = linear_triadic_predict ([1 2 3], 2)
%     % f = 0.6667  1.0000  1.3333  1.6667  2.0000  2.3333  2.6667  3.0000  3.3333
%
%   See also average_pyramid_decompose, nonlinear_triadic_predict.
error ('multiscale:linear_triadic_predict:notCompiled', ...
       'linear_triadic_predict: the compiled MEX file is missing; build the toolbox first');
end

%!test
%! s = [3 1 4 1 5 9 2 6 5];
%! for degree = [0 2]
%!   f = linear_triadic_predict (s, degree);
%!   assert (f(2:3:end), s);                      # the middle value is s(k), exactly
%!   assert (linear_triadic_predict (s', degree), f);
%! endfor
%! % Degree 2 refines a quadratic exactly, ends included: block k's thirds are centred at
%! % k - 1/3, k, k + 1/3.
%! q = @(t) t.^2 / 2 - 3 * t + 2;
%! t = kron (0:8, [1 1 1]) + repmat ([-1 0 1] / 3, 1, 9);
%! assert (linear_triadic_predict (q (0:8), 2), q (t), 1e-12);
%! assert (linear_triadic_predict ([1 2 3], 2), (2:10) / 3, 1e-12);
%! assert (linear_triadic_predict (s, 2.5), linear_triadic_predict (s, 2));
%! assert (linear_triadic_predict (s, 1), zeros (1, 27));
%!test
%! % Each rejected call: its identifier and its whole message.
%! cases = {@() linear_triadic_predict ([1 2], 2), "length", ...
%!           "linear_triadic_predict requires at least three values for degree 2 \\(got 1 x 2\\)";
%!          @() linear_triadic_predict ([1 2 3]), "nargin", ...
%!           "linear_triadic_predict requires two input arguments\\."};
%! for k = 1:rows (cases)
%!   err = struct ("identifier", "", "message", "no error");
%!   try
%!     y = cases{k, 1} ();
%!   catch err
%!   end_try_catch
%!   assert (err.identifier, ["multiscale:linear_triadic_predict:" cases{k, 2}]);
%!   assert (regexp (err.message, ["^linear_triadic_predict: " cases{k, 3} "$"], "once"), 1, ...
%!           err.message);
%! endfor
