function wc = planar_decompose (x, L, h)
% Two-dimensional periodized orthogonal wavelet transform of an image of 2^a x 2^b pixels.
%
%   wc = planar_decompose (x, L, h)
%
%   At each level from J-1 down to L, transforms the columns and then the rows
%   of the current coarse block (one stage of ortho_decompose each), with
%   periodic boundaries and the filter pair (h, g), g(k) = (-1)^(k-1) h(k).
%
%   Inputs
%     x   a real, full double image of 2^a x 2^b pixels, square or not (a side
%         of 1 is accepted); J = min (a, b), the levels both sides allow.
%     L   the coarsest level kept, read from its first element and rounded half up,
%         floor(L + 0.5); J - L stages run. L >= J returns x unchanged; L < 0 acts
%         as L = 0.
%     h   the orthonormal low-pass filter, all elements in storage order.
%
%   Output
%     wc  the size of x. With 1-based ranges, after the stage of level j, with
%         r = rows (x) / 2^(J-j) and c = columns (x) / 2^(J-j) (r = c = 2^j for a
%         square image):
%           wc(1:r, 1:c)                the coarse block, refined further
%           wc(r+1:2r, 1:c)             details of the columns (high-pass down the columns)
%           wc(1:r, c+1:2c)             details of the rows
%           wc(r+1:2r, c+1:2c)          diagonal details
%         so wc(1:2^L, 1:2^L) holds the coarse image of level L of a square image.
%
%   Levels and alignment compared with other tools
%     L is the coarsest level, not a number of stages: MATLAB's wavedec2 (x, N, ...)
%     and PyWavelets' pywt.wavedec2 (x, w, level=N) have N = J - L. With the same
%     taps (see help ortho_decompose), m = numel (h), s = m/2 - 1 and
%     W = planar_decompose (circshift (x, [-s -s]), L, h), PyWavelets'
%     pywt.wavedec2 (x, w, mode='periodization', level=J-L) gives, at each level
%     j (k = 2^j):
%       cA = circshift (W(1:k, 1:k), [s s])         (the coarsest level only)
%       cH = -circshift (W(k+1:2k, 1:k), [0 s])
%       cV = -circshift (W(1:k, k+1:2k), [s 0])
%       cD = W(k+1:2k, k+1:2k)
%     that is, each axis as in one dimension: rolled back where it is low-pass,
%     negated where it is high-pass (checked for db2, two levels).
%
%   Called as a statement, without an output, it returns its result in ans.
%
%   Errors
%     A rejected call raises an error with the identifier
%     multiscale:planar_decompose:<reason> (err.identifier in a catch block), <reason>
%     being one of nargin, nargout, type, shape, length. Length and shape messages end
%     with the size received, for example
%     "planar_decompose requires a square array (got 2 x 3)": sides that differ
%     must both be powers of two.
%
%   Example
%     wc = planar_decompose ([1 2; 3 4], 0, orthonormal_filter ("haar"))
%     % wc = 5  1
%     %      2  0
%
%   See also planar_reconstruct, ortho_decompose, orthonormal_filter.
error ('multiscale:planar_decompose:notCompiled', ...
       'planar_decompose: the compiled MEX file is missing; build the toolbox first');
end

%!assert (planar_decompose ([1 2; 3 4], 0, [1 1] / sqrt (2)), [5 1; 2 0], 1e-12)
%!test
%! % pywt.wavedec2 (magic (4), "db2", mode="periodization", level=1).
%! cA = [19.1650635095 14.8349364905; 14.8349364905 19.1650635095];
%! cH = [-4.17820323028 4.17820323028; -9.67820323028 9.67820323028];
%! cV = [-1.98205080757 -1.48205080757; 1.98205080757 1.48205080757];
%! cD = [2.83493649054 -0.834936490539; 5.16506350946 -7.16506350946];
%! W = planar_decompose (circshift (magic (4), [-1 -1]), 1, orthonormal_filter ("daub4"));
%! assert (circshift (W(1:2, 1:2), [1 1]), cA, 1e-10);
%! assert (-circshift (W(3:4, 1:2), [0 1]), cH, 1e-10);
%! assert (-circshift (W(1:2, 3:4), [1 0]), cV, 1e-10);
%! assert (W(3:4, 3:4), cD, 1e-10);
%!test
%! % One stage is ortho_decompose's stage down every column, then along every row.
%! h = orthonormal_filter ("daub6");
%! X = reshape (sin (1:64), 8, 8);
%! C = ortho_decompose (X, 2, h);
%! assert (planar_decompose (X, 2, h), ortho_decompose (C', 2, h)', 1e-12);
%! assert (planar_decompose (X, 3, h), X);
%! assert (planar_decompose (X, -2, h), planar_decompose (X, 0, h));
%!test
%! % A rectangle: each stage splits every column, then every row, down to the shorter side.
%! h = orthonormal_filter ("daub4");
%! X = reshape (cos (1:128), 8, 16);
%! C = ortho_decompose (X, 2, h);
%! assert (planar_decompose (X, 2, h), ortho_decompose (C', 3, h)', 1e-12);
%! assert (planar_reconstruct (planar_decompose (X, 0, h), 0, h), X, 1e-12);
%! assert (planar_decompose (X(1, :), 0, h), X(1, :));
%!test
%! % Each rejected call: its identifier and its whole message.
%! cases = {@() planar_decompose (ones (2, 3), 0, [1 1] / sqrt(2)), "shape", ...
%!           "planar_decompose requires a square array \\(got 2 x 3\\)";
%!          @() planar_decompose (ones (3, 3), 0, [1 1] / sqrt(2)), "length", ...
%!           "planar_decompose requires dyadic length sides \\(got 3 x 3\\)";
%!          @() planar_decompose (ones (4, 4), 0), "nargin", ...
%!           "planar_decompose requires 3 input arguments\\."};
%! for k = 1:rows (cases)
%!   err = struct ("identifier", "", "message", "no error");
%!   try
%!     y = cases{k, 1} ();
%!   catch err
%!   end_try_catch
%!   assert (err.identifier, ["multiscale:planar_decompose:" cases{k, 2}]);
%!   assert (regexp (err.message, ["^planar_decompose: " cases{k, 3} "$"], "once"), 1, ...
%!           err.message);
%! endfor
