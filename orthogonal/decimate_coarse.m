function c = decimate_coarse (x, h)
% One periodized wavelet analysis stage, low-pass: the n/2 coarse values of a signal of length 2^J.
%
%   c = decimate_coarse (x, h)
%
%   Downsamples x by two after filtering with h: c(i) = sum over k of h(k) x(2i + k - 2),
%   1-based, indices taken modulo n, i = 1 .. n/2. It is the coarse half of one stage of
%   ortho_decompose: decimate_coarse (x, h) equals the first n/2 values of
%   ortho_decompose (x, J - 1, h).
%
%   Inputs
%     x   the signal: a 1 x n row, or else the first column of the real, full
%         double array (its other columns are ignored). n must be a power of
%         two (n = 1 is accepted).
%     h   the orthonormal low-pass filter, all elements in storage order; it may
%         be longer than the signal (it wraps around).
%
%   Output
%     c   n/2 values, a row when x is a row, else a column (n = 1 gives an empty result).
%
%   Called as a statement, without an output, it returns its result in ans.
%
%   Warnings
%     A matrix of more than one column (and more than one row) gives the
%     warning multiscale:decimate_coarse:first_column: only its first column is read.
%
%   Errors
%     A rejected call raises an error with the identifier
%     multiscale:decimate_coarse:<reason> (err.identifier in a catch block), <reason>
%     being one of nargin, nargout, type, length. Length and shape messages end with
%     the size received, for example
%     "decimate_coarse requires dyadic length (got 1 x 6)".
%
%   Example
%     h = orthonormal_filter ("haar");
%     c = decimate_coarse ([1 2 3 4], h)
%     % c = 2.1213  4.9497
%
%   See also decimate_detail, interpolate_coarse, ortho_decompose.
error ('multiscale:decimate_coarse:notCompiled', ...
       'decimate_coarse: the compiled MEX file is missing; build the toolbox first');
end

%!assert (decimate_coarse ([1 2 3 4], [1 1] / sqrt (2)), [3 7] / sqrt (2), 1e-12)
%!test
%! % The coarse half of one ortho_decompose stage, for short and long filters; a column
%! % answers with a column, and only the first column of a matrix is read.
%! x = [3 1 4 1 5 9 2 6];
%! for name = {"haar", "daub4", "daub20"}
%!   h = orthonormal_filter (name{1});
%!   wc = ortho_decompose (x, 2, h);
%!   assert (decimate_coarse (x, h), wc(1:4), 1e-12);
%!   assert (decimate_coarse ([x' -x'], h), wc(1:4)', 1e-12);
%! endfor
%! assert (size (decimate_coarse (5, [1 1] / sqrt (2))), [1 0]);
%!test
%! % Each rejected call: its identifier and its whole message.
%! cases = {@() decimate_coarse (1:6, [1 1] / sqrt(2)), "length", ...
%!           "decimate_coarse requires dyadic length \\(got 1 x 6\\)";
%!          @() decimate_coarse (1:8), "nargin", "decimate_coarse requires two input arguments\\."};
%! for k = 1:rows (cases)
%!   err = struct ("identifier", "", "message", "no error");
%!   try
%!     y = cases{k, 1} ();
%!   catch err
%!   end_try_catch
%!   assert (err.identifier, ["multiscale:decimate_coarse:" cases{k, 2}]);
%!   assert (regexp (err.message, ["^decimate_coarse: " cases{k, 3} "$"], "once"), 1, ...
%!           err.message);
%! endfor
%!warning <uses only the first column of a 8 x 2 matrix> decimate_coarse (ones (8, 2), [1 1] / sqrt (2));
