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
%!error <requires D <= log_2\(n\)> y = stationary_reconstruct (zeros (8, 5), [1 1] / sqrt(2))
%!error <requires D .= 0> y = stationary_reconstruct (zeros (8, 0), [1 1] / sqrt(2))
%!error <requires dyadic length> y = stationary_reconstruct (zeros (6, 2), [1 1] / sqrt(2))
