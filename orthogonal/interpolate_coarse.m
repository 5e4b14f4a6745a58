function x = interpolate_coarse (c, h)
% One periodized wavelet synthesis stage, low-pass: 2n values from n coarse values.
%
%   x = interpolate_coarse (c, h)
%
%   Upsamples c by two and filters with h, periodically: the transpose of
%   decimate_coarse. For an orthonormal h, one stage is undone by
%   interpolate_coarse (decimate_coarse (x, h), h) + interpolate_detail (decimate_detail (x, h), h).
%
%   Inputs
%     c   n values: a 1 x n row, or else the first column of the real, full
%         double array (its other columns are ignored). n must be a power of
%         two (n = 1 is accepted).
%     h   the orthonormal low-pass filter, all elements in storage order; it may
%         be longer than the signal (it wraps around).
%
%   Output
%     x   2n values, a row when c is a row, else a column.
%
%   Called as a statement, without an output, it returns its result in ans.
%
%   Warnings
%     A matrix of more than one column (and more than one row) gives the
%     warning multiscale:interpolate_coarse:first_column: only its first column is read.
%
%   Errors
%     A rejected call raises an error with the identifier
%     multiscale:interpolate_coarse:<reason> (err.identifier in a catch block),
%     <reason> being one of nargin, nargout, type, length. Length and shape messages
%     end with the size received, for example
%     "interpolate_coarse requires dyadic length (got 1 x 3)".
%
%   Example
%     h = orthonormal_filter ("haar");
%     x = interpolate_coarse ([2.1213 4.9497], h) + interpolate_detail ([0.7071 0.7071], h)
%     % x = 1.0000  2.0000  3.0000  4.0000  (to the 4 digits given)
%
%   See also interpolate_detail, decimate_coarse, ortho_reconstruct.
error ('multiscale:interpolate_coarse:notCompiled', ...
       'interpolate_coarse: the compiled MEX file is missing; build the toolbox first');
end

%!test
%! % One synthesis stage undoes one analysis stage, rows and columns alike.
%! x = [3 1 4 1 5 9 2 6];
%! for name = {"haar", "daub6", "daub20"}
%!   h = orthonormal_filter (name{1});
%!   y = interpolate_coarse (decimate_coarse (x, h), h) ...
%!       + interpolate_detail (decimate_detail (x, h), h);
%!   assert (y, x, 1e-12);
%!   y = interpolate_coarse (decimate_coarse (x', h), h) ...
%!       + interpolate_detail (decimate_detail (x', h), h);
%!   assert (y, x', 1e-12);
%! endfor
%!assert (interpolate_coarse ([1 0], [1 1] / sqrt (2)), [1 1 0 0] / sqrt (2), 1e-12)
%!test
%! % Each rejected call: its identifier and its whole message.
%! cases = {@() interpolate_coarse (1:3, [1 1] / sqrt(2)), "length", ...
%!           "interpolate_coarse requires dyadic length \\(got 1 x 3\\)";
%!          @() interpolate_coarse (1:4, [1 1], 3), "nargin", ...
%!           "interpolate_coarse requires two input arguments\\."};
%! for k = 1:rows (cases)
%!   err = struct ("identifier", "", "message", "no error");
%!   try
%!     y = cases{k, 1} ();
%!   catch err
%!   end_try_catch
%!   assert (err.identifier, ["multiscale:interpolate_coarse:" cases{k, 2}]);
%!   assert (regexp (err.message, ["^interpolate_coarse: " cases{k, 3} "$"], "once"), 1, ...
%!           err.message);
%! endfor
%!warning <uses only the first column of a 8 x 2 matrix> interpolate_coarse (ones (8, 2), [1 1] / sqrt (2));
