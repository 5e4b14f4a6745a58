function f = nonlinear_triadic_predict (s, degree)
% One median-interpolating triadic refinement: three values for each value of a sequence.
%
%   f = nonlinear_triadic_predict (s, degree)
%
%   Each value s(k) stands for the median of a block. Degree 2 predicts the
%   block's three values by quadratic median interpolation from the block and
%   its two neighbours (at the ends, from the first or last three values), in
%   closed form: each is a + (b - a) q(r) for the triple (a, b, c) with
%   r = (c - b)/(b - a), so the refinement follows any shift or scaling of s
%   (up to an absolute tolerance of 1e-14), and a linear sequence is refined
%   into the line through it. Degree 0 repeats s(k) three times. It is the
%   prediction step of pyramid_decompose.
%
%   Inputs
%     s       the coarse sequence of n values: a row or a column; of a matrix with
%             more than one column, the first columns(s) values in storage order.
%             Degree 2 needs n >= 3.
%     degree  2 (quadratic median interpolation) or 0 (piecewise constant), read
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
%     multiscale:nonlinear_triadic_predict:<reason> (err.identifier in a catch block),
%     <reason> being one of nargin, nargout, type, length. Length and shape messages
%     end with the size received, for example "nonlinear_triadic_predict requires at l
%     east three values for degree 2 (got 1 x 2)".
%
%   Example
%     f = nonlinear_triadic_predict ([1 4 2], 0)
%     % f = 1  1  1  4  4  4  2  2  2
%
%   See also pyramid_decompose, linear_triadic_predict.
error ('multiscale:nonlinear_triadic_predict:notCompiled', ...
       'nonlinear_triadic_predict: the compiled MEX file is missing; build the toolbox first');
end

%!test
%! s = [3 1 4 1 5 9 2 6 5];
%! for degree = [0 2]
%!   f = nonlinear_triadic_predict (s, degree);
%!   assert (size (f), [1 27]);
%!   assert (nonlinear_triadic_predict (s', degree), f);
%!   assert (nonlinear_triadic_predict (4 * s - 7, degree), 4 * f - 7, 1e-12);
%! endfor
%! assert (nonlinear_triadic_predict ([1 4 2], 0), [1 1 1 4 4 4 2 2 2]);
%! assert (nonlinear_triadic_predict ([1 2 3 4], 2), (2:13) / 3, 1e-12);
%! assert (nonlinear_triadic_predict (s, 2.7), nonlinear_triadic_predict (s, 2));
%! assert (nonlinear_triadic_predict (s, 1), zeros (1, 27));
%! assert (size (nonlinear_triadic_predict ([], 0)), [1 0]);
%! assert (nonlinear_triadic_predict ([1 2; 3 4], 0), [1 1 1 3 3 3]);
%!test
%! % Each rejected call: its identifier and its whole message.
%! cases = {@() nonlinear_triadic_predict ([1 2], 2), "length", ...
%!           "nonlinear_triadic_predict requires at least three values for degree 2 \\(got 1 x 2\\)";
%!          @() nonlinear_triadic_predict ([1 2 3]), "nargin", ...
%!           "nonlinear_triadic_predict requires two input arguments\\."};
%! for k = 1:rows (cases)
%!   err = struct ("identifier", "", "message", "no error");
%!   try
%!     y = cases{k, 1} ();
%!   catch err
%!   end_try_catch
%!   assert (err.identifier, ["multiscale:nonlinear_triadic_predict:" cases{k, 2}]);
%!   assert (regexp (err.message, ["^nonlinear_triadic_predict: " cases{k, 3} "$"], "once"), 1, ...
%!           err.message);
%! endfor
