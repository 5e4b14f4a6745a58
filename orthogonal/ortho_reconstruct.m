function x = ortho_reconstruct (wc, L, h)
% Inverse periodized orthogonal wavelet transform: signals of length 2^J from their coefficients.
%
%   x = ortho_reconstruct (wc, L, h)
%
%   Rebuilds each signal from coefficients in the layout ortho_decompose
%   writes: ortho_reconstruct (ortho_decompose (x, L, h), L, h) equals x up to
%   rounding for an orthonormal filter h.
%
%   Inputs
%     wc  a real, full double array of coefficients. A 1 x n row is one signal;
%         otherwise every column is one, n = rows(wc), a power of two.
%     L   the coarsest level the analysis kept, read from its first element and
%         rounded half up, floor(L + 0.5); J - L synthesis stages run. L >= J
%         returns wc unchanged; L < 0 gives the same result as L = 0.
%     h   the orthonormal low-pass filter the analysis used, all elements in
%         storage order.
%
%   Output
%     x   the shape of wc. Each signal's coefficients are read as
%           1 .. 2^L                 coarse coefficients of level L
%           2^j + 1 .. 2^(j+1)       detail coefficients of level j, j = L .. J-1
%
%   Levels compared with other tools
%     L is the coarsest level, not a number of stages: MATLAB's waverec and
%     PyWavelets' pywt.waverec rebuild N = J - L stages. To rebuild from
%     PyWavelets' periodized coefficients, undo the alignment described in
%     help ortho_decompose (negate the details, roll the coarse block left by
%     m/2 - 1, and roll the result right by m/2 - 1).
%
%   Called as a statement, without an output, it returns its result in ans.
%
%   Errors
%     A rejected call raises an error with the identifier
%     multiscale:ortho_reconstruct:<reason> (err.identifier in a catch block),
%     <reason> being one of nargin, nargout, type, length. Length and shape messages
%     end with the size received, for example
%     "ortho_reconstruct requires dyadic length (got 1 x 6)".
%
%   Example
%     h = orthonormal_filter ("daub4");
%     x = ortho_reconstruct (ortho_decompose (1:8, 1, h), 1, h);
%     max (abs (x - (1:8)))     % about 1e-15
%
%   See also ortho_decompose, planar_reconstruct, symmetric_reconstruct,
%   orthonormal_filter.
error ('multiscale:ortho_reconstruct:notCompiled', ...
       'ortho_reconstruct: the compiled MEX file is missing; build the toolbox first');
end

%!test
%! % Perfect reconstruction for every filter length, every level, rows, columns and matrices.
%! x = [3 1 4 1 5 9 2 6 5 3 5 8 9 7 9 3];
%! for name = {"haar", "daub4", "daub12", "daub20"}
%!   h = orthonormal_filter (name{1});
%!   for L = -1:4
%!     assert (ortho_reconstruct (ortho_decompose (x, L, h), L, h), x, 1e-12);
%!   endfor
%!   X = [x' flipud(x')];
%!   assert (ortho_reconstruct (ortho_decompose (X, 2, h), 2, h), X, 1e-12);
%! endfor
%!assert (ortho_reconstruct ([14 8 2*sqrt(2) 2*sqrt(2) 1 1 1 1] / sqrt (2), 0, [1 1] / sqrt (2)),
%!        0:7, 1e-12)
%!test
%! % Each rejected call: its identifier and its whole message.
%! cases = {@() ortho_reconstruct (1:6, 0, [1 1] / sqrt(2)), "length", ...
%!           "ortho_reconstruct requires dyadic length \\(got 1 x 6\\)";
%!          @() ortho_reconstruct (1:8), "nargin", ...
%!           "ortho_reconstruct requires three input arguments\\."};
%! for k = 1:rows (cases)
%!   err = struct ("identifier", "", "message", "no error");
%!   try
%!     y = cases{k, 1} ();
%!   catch err
%!   end_try_catch
%!   assert (err.identifier, ["multiscale:ortho_reconstruct:" cases{k, 2}]);
%!   assert (regexp (err.message, ["^ortho_reconstruct: " cases{k, 3} "$"], "once"), 1, ...
%!           err.message);
%! endfor
