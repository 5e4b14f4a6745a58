function x = planar_stationary_reconstruct (T, h)
% Inverse planar translation-invariant wavelet transform: an image from its table, averaged over shifts.
%
%   x = planar_stationary_reconstruct (T, h)
%
%   Rebuilds the image from a table in the layout planar_stationary_decompose
%   writes. Each stage rebuilds the rows of every block from their unshifted and
%   their shifted halves and averages the two, then the columns likewise, so a
%   changed (for example thresholded) table gives the average of the
%   reconstructions over all the circular shifts it holds.
%
%   Inputs
%     T   the n x n*(3D + 1) table: n = rows (T), a power of two 2^J, and
%         columns (T) = n (3D + 1) with 0 <= D <= J; or a rectangle's
%         R x C x (3D + 1) table (R and C powers of two, D up to log2 of the
%         shorter side; an n x n x (3D+1) array reads as its n x n(3D+1) form).
%     h   the orthonormal low-pass filter the analysis used.
%
%   Output
%     x   n x n, or R x C for a rectangle's table. For an orthonormal h,
%         planar_stationary_reconstruct (planar_stationary_decompose (x, L, h), h)
%         equals x up to rounding.
%
%   Called as a statement, without an output, it returns its result in ans.
%
%   Errors
%     A rejected call raises an error with the identifier
%     multiscale:planar_stationary_reconstruct:<reason> (err.identifier in a
%     catch block), <reason> being one of nargin, nargout, type, shape, length,
%     level. Length and shape messages end with the size received, for example
%     "planar_stationary_reconstruct requires n rows and n (3D + 1) columns (got 4 x 8)".
%
%   Example (all details zeroed)
%     h = orthonormal_filter ('haar');
%     T = planar_stationary_decompose ([1 2; 3 4], 0, h);  T(:, 3:end) = 0;
%     x = planar_stationary_reconstruct (T, h)
%     % x = 2.5000  2.5000
%     %     2.5000  2.5000
%
%   See also planar_stationary_decompose, planar_reconstruct, stationary_reconstruct.
error ('multiscale:planar_stationary_reconstruct:notCompiled', ...
       'planar_stationary_reconstruct: the compiled MEX file is missing; build the toolbox first');
end

%!test
%! x = reshape (mod ((1:256) * 37, 101), 16, 16);
%! for name = {'haar', 'daub4', 'symmlet8'}
%!   h = orthonormal_filter (name{1});
%!   for L = 0:4
%!     y = planar_stationary_reconstruct (planar_stationary_decompose (x, L, h), h);
%!     assert (y, x, 1e-11);
%!   end
%! end
%!test
%! h = [1 1] / sqrt (2);
%! T = planar_stationary_decompose ([1 2; 3 4], 0, h);  T(:, 3:end) = 0;
%! assert (planar_stationary_reconstruct (T, h), 2.5 * ones (2), 1e-12);
%! assert (planar_stationary_reconstruct (7, h), 7);
%!test
%! % Each rejected call: its identifier and its whole message.
%! h = [1 1] / sqrt (2);
%! cases = {@() planar_stationary_reconstruct (zeros (4, 8), h), 'shape', ...
%!           'planar_stationary_reconstruct requires n rows and n \(3D \+ 1\) columns \(got 4 x 8\)';
%!          @() planar_stationary_reconstruct (zeros (2, 14), h), 'level', ...
%!           'planar_stationary_reconstruct requires D <= log_2\(n\) \(got 2 x 14\)';
%!          @() planar_stationary_reconstruct (zeros (6, 6), h), 'length', ...
%!           'planar_stationary_reconstruct requires dyadic length \(got 6 x 6\)'};
%! for k = 1:size (cases, 1)
%!   err = struct ('identifier', '', 'message', 'no error');
%!   try
%!     y = cases{k, 1} ();
%!   catch err
%!   end
%!   assert (err.identifier, ['multiscale:planar_stationary_reconstruct:' cases{k, 2}]);
%!   assert (regexp (err.message, ['^planar_stationary_reconstruct: ' cases{k, 3} '$'], 'once'), ...
%!           1, err.message);
%! end
%!test
%! % A rectangle's table: zeroed details give the mean over the shifts it holds, which averages
%! % whole columns of a 4 x 8 image at L = 0 and keeps its mean.
%! h = orthonormal_filter ('haar');
%! x = reshape ((1:32) .^ 2, 4, 8);
%! T = planar_stationary_decompose (x, 0, h);
%! assert (size (T), [4 8 7]);
%! T(:, :, 2:end) = 0;
%! y = planar_stationary_reconstruct (T, h);
%! assert (y, repmat (y(1, :), 4, 1), 1e-12);
%! assert (mean (y(:)), mean (x(:)), 1e-12);
%!error <requires a table of R x C x \(3D \+ 1\) values, R and C powers of two \(got 4 x 16\)> planar_stationary_reconstruct (zeros (4, 8, 2), [1 1])
%!error <requires D <= log_2 of the shorter side \(got 4 x 80\)> planar_stationary_reconstruct (zeros (4, 8, 10), [1 1])
