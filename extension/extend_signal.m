function y = extend_signal (x, mode, L)
% Extension of a signal to the next length the transforms take: 2^J, or a multiple of 2^(J-L).
%
%   y = extend_signal (x, mode)
%   y = extend_signal (x, mode, L)
%
%   Inputs
%     x     a nonempty row (one signal) or matrix (every column a signal) of n samples;
%           real, full, double.
%     mode  how the samples beyond the ends are made, by PyWavelets' names (with k = 1, 2, ...
%           the distance from the end; numpy.pad's name in brackets):
%             "zero"           0                                   (constant, 0)
%             "constant"       x(1) .. ; .. x(n)                   (edge)
%             "symmetric"      x(k); x(n+1-k)      half-point      (symmetric)
%             "reflect"        x(k+1); x(n-k)      whole-point     (reflect)
%             "periodic"       x(n+1-k); x(k)                      (wrap)
%             "smooth"         x(1) - k (x(2) - x(1)); x(n) + k (x(n) - x(n-1))
%             "antisymmetric"  -x(k); -x(n+1-k)    half-point, sign changed
%             "antireflect"    2 x(1) - x(k+1); 2 x(n) - x(n-k)   whole-point, odd
%           PyWavelets' "periodization" is no extension: it is the transforms themselves.
%     L     (optional) the coarsest level, an integer >= 0.
%
%   Output
%     y     N samples per signal (1 x N for a row, N x columns otherwise): N = 2^J, the next
%           power of two >= n (J = ceil (log2 (n))); with L, N is the next multiple of
%           2^(J-L) >= n (n itself when L >= J), the length that J - L halvings take.
%           x lies at y(a+1 : a+n) of every signal, a = floor ((N - n) / 2): a made samples
%           before it, N - n - a after. crop_signal (y, n) gives x back.
%
%   Compared with PyWavelets
%     y equals pywt.pad (x, (a, N - n - a), mode) (and numpy.pad with the names above) for
%     every mode, bit for bit. So ortho_decompose (extend_signal (x, mode), L, h) is
%     pywt.wavedec of that padded signal with mode='periodization', through the mapping
%     ortho_decompose's help gives (and the same for symmetric_decompose and the other
%     transforms). It is not pywt.wavedec (x, w, mode): PyWavelets extends again at every
%     level by the filter's length and keeps floor ((n + m - 1) / 2) coefficients of each, where
%     the extension here is made once, to N, and the transform keeps N coefficients in all. A
%     signal of 2^J samples is left as it is, whatever the mode.
%
%   Called as a statement, without an output, it returns its result in ans.
%
%   Errors
%     A rejected call raises an error with the identifier multiscale:extend_signal:<reason>,
%     <reason> being one of nargin, nargout, type, length, option (the mode), level.
%
%   Example
%     y = extend_signal ([1 2 3 4 5], "symmetric")
%     % y = 1  1  2  3  4  5  5  4
%
%   See also crop_signal, extend_image, ortho_denoise, ortho_decompose.
error ('multiscale:extend_signal:notCompiled', ...
       'extend_signal: the compiled MEX file is missing; build the toolbox first');
end

%!test
%! % Every mode on five samples taken to eight: one made sample before, two after.
%! x = [1 2 4 7 11];
%! cases = {"zero", [0 x 0 0]; "constant", [1 x 11 11]; "symmetric", [1 x 11 7];
%!          "reflect", [2 x 7 4]; "periodic", [11 x 1 2]; "smooth", [-0 x 15 19];
%!          "antisymmetric", [-1 x -11 -7]; "antireflect", [0 x 15 18]};
%! for k = 1:rows (cases)
%!   assert (extend_signal (x, cases{k, 1}), cases{k, 2});
%! end
%!test
%! % Columns are signals; a row is one. The level gives multiples of 2^(J-L): 1000 samples are
%! % a multiple of 8 (L = 7) but not of 32 (L = 5).
%! X = reshape (1:30, 10, 3);
%! Y = extend_signal (X, "periodic");
%! assert (size (Y), [16 3]);
%! assert (Y(4:13, :), X);
%! assert (Y(1:3, :), X(8:10, :));
%! assert (size (extend_signal (1:1000, "zero", 7)), [1 1000]);
%! assert (size (extend_signal (1:1000, "zero", 5)), [1 1024]);
%! assert (size (extend_signal (1:1000, "zero")), [1 1024]);
%! assert (extend_signal (1:8, "smooth"), 1:8);
%! assert (crop_signal (extend_signal ((1:1001)', "reflect", 3), 1001), (1:1001)');
%!error id=multiscale:extend_signal:option extend_signal (1:5, "periodization")
%!error id=multiscale:extend_signal:option extend_signal (1:5, 2)
%!error id=multiscale:extend_signal:level extend_signal (1:5, "zero", -1)
%!error id=multiscale:extend_signal:length extend_signal ([], "zero")
%!error id=multiscale:extend_signal:nargin extend_signal (1:5)
%!error <requires real double input> extend_signal (int8 (1:5), "zero")
