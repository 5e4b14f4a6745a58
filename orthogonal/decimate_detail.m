function d = decimate_detail (x, h)
% One periodized wavelet analysis stage, high-pass: the n/2 detail values of a signal of length 2^J.
%
%   d = decimate_detail (x, h)
%
%   Filters x with the high-pass filter g(k) = (-1)^(k-1) h(k) and keeps every
%   other value, d(i) = sum over k of g(k) x(2i + 1 - k) (1-based, modulo n):
%   the detail half of one stage of ortho_decompose, so
%   decimate_detail (x, h) equals values n/2 + 1 .. n of ortho_decompose (x, J - 1, h).
%
%   Inputs
%     x   the signal: a 1 x n row, or else the first column of the real, full
%         double array (its other columns are ignored). n must be a power of
%         two (n = 1 is accepted).
%     h   the orthonormal low-pass filter, all elements in storage order; it may
%         be longer than the signal (it wraps around).
%
%   Output
%     d   n/2 values, a row when x is a row, else a column (n = 1 gives an empty result).
%
%   Called as a statement, without an output, it returns its result in ans.
%
%   Warnings
%     A matrix of more than one column (and more than one row) gives the
%     warning multiscale:decimate_detail:first_column: only its first column is read.
%
%   Errors
%     A rejected call raises an error with the identifier
%     multiscale:decimate_detail:<reason> (err.identifier in a catch block), <reason>
%     being one of nargin, nargout, type, length. Length and shape messages end with
%     the size received, for example
%     "decimate_detail requires dyadic length (got 1 x 6)".
%
%   Example
%     h = orthonormal_filter ("haar");
%     d = decimate_detail ([1 2 3 4], h)
%     % d = 0.7071  0.7071
%
%   See also decimate_coarse, interpolate_detail, ortho_decompose.
error ('multiscale:decimate_detail:notCompiled', ...
       'decimate_detail: the compiled MEX file is missing; build the toolbox first');
end

%!assert (decimate_detail ([1 2 3 4], [1 1] / sqrt (2)), [1 1] / sqrt (2), 1e-12)
%!test
%! x = [3 1 4 1 5 9 2 6];
%! for name = {"haar", "daub4", "daub20"}
%!   h = orthonormal_filter (name{1});
%!   wc = ortho_decompose (x, 2, h);
%!   assert (decimate_detail (x, h), wc(5:8), 1e-12);
%!   assert (decimate_detail (x', h), wc(5:8)', 1e-12);
%! endfor
%!test
%! % Each rejected call: its identifier and its whole message.
%! cases = {@() decimate_detail (1:6, [1 1] / sqrt(2)), "length", ...
%!           "decimate_detail requires dyadic length \\(got 1 x 6\\)";
%!          @() decimate_detail (1:8), "nargin", "decimate_detail requires two input arguments\\."};
%! for k = 1:rows (cases)
%!   err = struct ("identifier", "", "message", "no error");
%!   try
%!     y = cases{k, 1} ();
%!   catch err
%!   end_try_catch
%!   assert (err.identifier, ["multiscale:decimate_detail:" cases{k, 2}]);
%!   assert (regexp (err.message, ["^decimate_detail: " cases{k, 3} "$"], "once"), 1, ...
%!           err.message);
%! endfor
%!warning <uses only the first column of a 8 x 2 matrix> decimate_detail (ones (8, 2), [1 1] / sqrt (2));
