function x = interpolate_detail (d, h)
% One periodized wavelet synthesis stage, high-pass: 2n values from n detail values.
%
%   x = interpolate_detail (d, h)
%
%   Upsamples d by two and filters with the high-pass filter g(k) = (-1)^(k-1) h(k),
%   periodically: the transpose of decimate_detail. Add interpolate_coarse of
%   the coarse half to undo one analysis stage.
%
%   Inputs
%     d   n values: a 1 x n row, or else the first column of the real, full
%         double array (its other columns are ignored). n must be a power of
%         two (n = 1 is accepted).
%     h   the orthonormal low-pass filter, all elements in storage order; it may
%         be longer than the signal (it wraps around).
%
%   Output
%     x   2n values, a row when d is a row, else a column.
%
%   Called as a statement, without an output, it returns its result in ans.
%
%   Warnings
%     A matrix of more than one column (and more than one row) gives the
%     warning multiscale:interpolate_detail:first_column: only its first column is read.
%
%   Errors
%     A rejected call raises an error with the identifier
%     multiscale:interpolate_detail:<reason> (err.identifier in a catch block),
%     <reason> being one of nargin, nargout, type, length. Length and shape messages
%     end with the size received, for example
%     "interpolate_detail requires dyadic length (got 1 x 3)".
%
%   Example
%     h = orthonormal_filter ("haar");
%     x = interpolate_detail ([1 0], h)
%     % x = -0.7071  0.7071  0  0
%
%   See also interpolate_coarse, decimate_detail, ortho_reconstruct.
error ('multiscale:interpolate_detail:notCompiled', ...
       'interpolate_detail: the compiled MEX file is missing; build the toolbox first');
end

%!assert (interpolate_detail ([1 0], [1 1] / sqrt (2)), [-1 1 0 0] / sqrt (2), 1e-12)
%!test
%! % The transpose of decimate_detail: <interpolate_detail (d), x> = <d, decimate_detail (x)>.
%! h = orthonormal_filter ("daub8");
%! x = sin (1:16);  d = cos (1:8);
%! assert (interpolate_detail (d, h) * x', d * decimate_detail (x, h)', 1e-12);
%!test
%! % Each rejected call: its identifier and its whole message.
%! cases = {@() interpolate_detail (1:3, [1 1] / sqrt(2)), "length", ...
%!           "interpolate_detail requires dyadic length \\(got 1 x 3\\)"};
%! for k = 1:rows (cases)
%!   err = struct ("identifier", "", "message", "no error");
%!   try
%!     y = cases{k, 1} ();
%!   catch err
%!   end_try_catch
%!   assert (err.identifier, ["multiscale:interpolate_detail:" cases{k, 2}]);
%!   assert (regexp (err.message, ["^interpolate_detail: " cases{k, 3} "$"], "once"), 1, ...
%!           err.message);
%! endfor
%!error <requires one output argument> [a, b] = interpolate_detail (1:4, [1 1] / sqrt(2))
%!warning <uses only the first column of a 8 x 2 matrix> interpolate_detail (ones (8, 2), [1 1] / sqrt (2));
