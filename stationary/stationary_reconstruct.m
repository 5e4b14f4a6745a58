function x = stationary_reconstruct (T, h)
% Inverse translation-invariant wavelet transform: a signal from its table, averaged over shifts.
%
%   x = stationary_reconstruct (T, h)
%
%   Rebuilds the signal from a table in the layout stationary_decompose writes.
%   Each stage rebuilds every block both as unshifted and as shifted data and
%   averages the two, so a changed (for example thresholded) table gives the
%   average of the reconstructions over all the circular shifts it holds.
%
%   Inputs
%     T   the n x (D + 1) table: n = rows(T), a power of two 2^J, and
%         D = columns(T) - 1 with 0 <= D <= J.
%     h   the orthonormal low-pass filter the analysis used.
%
%   Output
%     x   1 x n, always a row. For an orthonormal h,
%         stationary_reconstruct (stationary_decompose (x, L, h), h) equals x
%         (as a row) up to rounding.
%
%   Called as a statement, without an output, it returns its result in ans.
%
%   Errors
%     A rejected call raises an error with the identifier
%     multiscale:stationary_reconstruct:<reason> (err.identifier in a catch block),
%     <reason> being one of nargin, nargout, type, level, length. Length and shape
%     messages end with the size received, for example
%     "stationary_reconstruct requires D <= log_2(n) (got 8 x 5)".
%
%   Example (the finest details zeroed)
%     h = orthonormal_filter ("haar");
%     T = stationary_decompose ([1 2 3 4], 0, h);  T(:, 3) = 0;
%     x = stationary_reconstruct (T, h)
%     % x = 1.5000  2.5000  2.5000  3.5000
%
%   See also stationary_decompose, ortho_reconstruct.
error ('multiscale:stationary_reconstruct:notCompiled', ...
       'stationary_reconstruct: the compiled MEX file is missing; build the toolbox first');
end

%!test
%! x = [3 1 4 1 5 9 2 6 5 3 5 8 9 7 9 3];
%! for name = {"haar", "daub8"}
%!   h = orthonormal_filter (name{1});
%!   for L = 0:4
%!     assert (stationary_reconstruct (stationary_decompose (x', L, h), h), x, 1e-12);
%!   endfor
%! endfor
%!test
%! h = [1 1] / sqrt (2);
%! T = stationary_decompose ([1 2 3 4], 0, h);  T(:, 3) = 0;
%! assert (stationary_reconstruct (T, h), [1.5 2.5 2.5 3.5], 1e-12);
%! assert (stationary_reconstruct (7, h), 7);
%!test
%! % Each rejected call: its identifier and its whole message.
%! cases = {@() stationary_reconstruct (zeros (8, 5), [1 1] / sqrt(2)), "level", ...
%!           "stationary_reconstruct requires D <= log_2\\(n\\) \\(got 8 x 5\\)";
%!          @() stationary_reconstruct (zeros (8, 0), [1 1] / sqrt(2)), "level", ...
%!           "stationary_reconstruct requires D >= 0 \\(got 8 x 0\\)";
%!          @() stationary_reconstruct (zeros (6, 2), [1 1] / sqrt(2)), "length", ...
%!           "stationary_reconstruct requires dyadic length \\(got 6 x 2\\)"};
%! for k = 1:rows (cases)
%!   err = struct ("identifier", "", "message", "no error");
%!   try
%!     y = cases{k, 1} ();
%!   catch err
%!   end_try_catch
%!   assert (err.identifier, ["multiscale:stationary_reconstruct:" cases{k, 2}]);
%!   assert (regexp (err.message, ["^stationary_reconstruct: " cases{k, 3} "$"], "once"), 1, ...
%!           err.message);
%! endfor
