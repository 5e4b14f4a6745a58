function x = planar_reconstruct (wc, L, h)
% Inverse two-dimensional periodized orthogonal wavelet transform of an image of 2^a x 2^b pixels.
%
%   x = planar_reconstruct (wc, L, h)
%
%   Rebuilds the image from coefficients in the layout planar_decompose
%   writes: planar_reconstruct (planar_decompose (x, L, h), L, h) equals x up
%   to rounding for an orthonormal filter h.
%
%   Inputs
%     wc  a real, full double array of 2^a x 2^b coefficients, square or not;
%         J = min (a, b).
%     L   the coarsest level the analysis kept, read from its first element and
%         rounded half up, floor(L + 0.5). L >= J returns wc unchanged; L < 0 acts
%         as L = 0.
%     h   the orthonormal low-pass filter the analysis used.
%
%   Output
%     x   the image, the size of wc. wc is read as planar_decompose lays it out:
%         the coarse block wc(1:r, 1:c), then for each level j = L .. J-1, with
%         r = rows (wc) / 2^(J-j) and c = columns (wc) / 2^(J-j), the column, row
%         and diagonal details wc(r+1:2r, 1:c), wc(1:r, c+1:2c) and
%         wc(r+1:2r, c+1:2c).
%
%   Note: its message for sides that are not a power of two reads
%   "planar_recon requires dyadic length sides".
%
%   Called as a statement, without an output, it returns its result in ans.
%
%   Errors
%     A rejected call raises an error with the identifier
%     multiscale:planar_reconstruct:<reason> (err.identifier in a catch block),
%     <reason> being one of nargin, nargout, type, shape, length. Length and shape
%     messages end with the size received, for example
%     "planar_reconstruct requires a square array (got 4 x 3)".
%
%   Example
%     h = orthonormal_filter ("daub8");
%     X = magic (8);
%     max (max (abs (planar_reconstruct (planar_decompose (X, 1, h), 1, h) - X)))  % ~1e-14
%
%   See also planar_decompose, ortho_reconstruct, orthonormal_filter.
error ('multiscale:planar_reconstruct:notCompiled', ...
       'planar_reconstruct: the compiled MEX file is missing; build the toolbox first');
end

%!test
%! X = magic (16);
%! for name = {"haar", "daub8", "daub20"}
%!   h = orthonormal_filter (name{1});
%!   for L = [-1 0 2 4]
%!     assert (planar_reconstruct (planar_decompose (X, L, h), L, h), X, 1e-10);
%!   endfor
%! endfor
%!assert (planar_reconstruct ([5 1; 2 0], 0, [1 1] / sqrt (2)), [1 2; 3 4], 1e-12)
%!test
%! % Each rejected call: its identifier and its whole message.
%! cases = {@() planar_reconstruct (ones (4, 3), 0, [1 1] / sqrt(2)), "shape", ...
%!           "planar_reconstruct requires a square array \\(got 4 x 3\\)";
%!          @() planar_reconstruct (ones (6, 6), 0, [1 1] / sqrt(2)), "length", ...
%!           "planar_recon requires dyadic length sides \\(got 6 x 6\\)"};
%! for k = 1:rows (cases)
%!   err = struct ("identifier", "", "message", "no error");
%!   try
%!     y = cases{k, 1} ();
%!   catch err
%!   end_try_catch
%!   assert (err.identifier, ["multiscale:planar_reconstruct:" cases{k, 2}]);
%!   assert (regexp (err.message, ["^planar_reconstruct: " cases{k, 3} "$"], "once"), 1, ...
%!           err.message);
%! endfor
