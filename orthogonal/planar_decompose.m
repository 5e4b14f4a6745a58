function wc = planar_decompose (x, L, h)
% Two-dimensional periodized orthogonal wavelet transform of a square image of side 2^J.
%
%   wc = planar_decompose (x, L, h)
%
%   At each level from J-1 down to L, transforms the columns and then the rows
%   of the current coarse square (one stage of ortho_decompose each), with
%   periodic boundaries and the filter pair (h, g), g(k) = (-1)^(k-1) h(k).
%
%   Inputs
%     x   an n x n real, full double image, n = 2^J (n = 1 is accepted).
%     L   the coarsest level kept, read from its first element and rounded half up,
%         floor(L + 0.5); J - L stages run. L >= J returns x unchanged; L < 0 acts
%         as L = 0.
%     h   the orthonormal low-pass filter, all elements in storage order.
%
%   Output
%     wc  n x n. With 1-based ranges, after the stage of level j (k = 2^j):
%           wc(1:k, 1:k)                the coarse square, refined further
%           wc(k+1:2k, 1:k)             details of the columns (high-pass down the columns)
%           wc(1:k, k+1:2k)             details of the rows
%           wc(k+1:2k, k+1:2k)          diagonal details
%         so wc(1:2^L, 1:2^L) holds the coarse image of level L.
%
%   Levels compared with other tools
%     L is the coarsest level, not a number of stages: MATLAB's wavedec2 (x, N, ...)
%     and PyWavelets' pywt.wavedec2 (x, w, level=N) have N = J - L. Each stage
%     is the one-dimensional stage of ortho_decompose along both axes, so the
%     shift and sign relation given in help ortho_decompose applies per axis.
%
%   Called as a statement, without an output, it returns its result in ans.
%
%   Errors
%     A rejected call raises an error with the identifier
%     multiscale:planar_decompose:<reason> (err.identifier in a catch block), <reason>
%     being one of nargin, nargout, type, shape, length. Length and shape messages end
%     with the size received, for example
%     "planar_decompose requires a square array (got 2 x 4)".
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
%! % One stage is ortho_decompose's stage down every column, then along every row.
%! h = orthonormal_filter ("daub6");
%! X = reshape (sin (1:64), 8, 8);
%! C = ortho_decompose (X, 2, h);
%! assert (planar_decompose (X, 2, h), ortho_decompose (C', 2, h)', 1e-12);
%! assert (planar_decompose (X, 3, h), X);
%! assert (planar_decompose (X, -2, h), planar_decompose (X, 0, h));
%!test
%! % Each rejected call: its identifier and its whole message.
%! cases = {@() planar_decompose (ones (2, 4), 0, [1 1] / sqrt(2)), "shape", ...
%!           "planar_decompose requires a square array \\(got 2 x 4\\)";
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
