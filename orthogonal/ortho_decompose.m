function wc = ortho_decompose (x, L, h)
% Periodized orthogonal wavelet transform of a signal of length 2^J, or of every column of a matrix.
%
%   wc = ortho_decompose (x, L, h)
%
%   Splits each signal of n = 2^J samples into the detail coefficients of levels
%   J-1, J-2, ..., L and the coarse coefficients of level L, with periodic
%   boundaries and the orthogonal filter pair (h, g), g(k) = (-1)^(k-1) h(k).
%
%   Inputs
%     x   a real, full double array. A 1 x n row is one signal; otherwise every
%         column is a signal of n = rows(x) samples (a column is the case of one).
%         n must be a power of two (n = 1 is accepted).
%     L   the coarsest level kept, read from its first element and rounded half up,
%         floor(L + 0.5). J - L analysis stages run; L >= J returns x unchanged and
%         L < 0 gives the same result as L = 0.
%     h   the orthonormal low-pass filter, all elements in storage order, for
%         example orthonormal_filter ("daub8"). A filter longer than a segment
%         wraps around periodically.
%
%   Output
%     wc  the shape of x; in each signal's n values (1-based):
%           1 .. 2^L                 coarse coefficients of level L
%           2^j + 1 .. 2^(j+1)       detail coefficients of level j, j = L .. J-1
%           n/2 + 1 .. n             (the finest details, level J-1)
%
%   Levels compared with other tools
%     L is the coarsest level kept, not a number of stages. MATLAB's
%     wavedec (x, N, ...) and PyWavelets' pywt.wavedec (x, w, level=N) count
%     stages: their N is J - L here. Their coefficient list [cA_N, cD_N, ..., cD_1]
%     has the order of wc.
%
%   Alignment with PyWavelets (checked with PyWavelets 1.1)
%     With the same taps (daub4 is PyWavelets' db2, daubN is db(N/2), haar is haar),
%     m = numel (h) and s = m/2 - 1, the concatenation of
%     pywt.wavedec (x, w, mode='periodization', level=J-L) equals
%       wc = ortho_decompose (circshift (x, -s), L, h);
%       wc(1:2^L) = circshift (wc(1:2^L), s);  wc(2^L+1:end) = -wc(2^L+1:end);
%     that is: x rolled left by m/2 - 1, the coarse block rolled back right by
%     m/2 - 1, the details negated.
%
%   Called as a statement, without an output, it returns its result in ans.
%
%   Errors
%     A rejected call raises an error with the identifier
%     multiscale:ortho_decompose:<reason> (err.identifier in a catch block), <reason>
%     being one of nargin, nargout, type, length. Length and shape messages end with
%     the size received, for example
%     "ortho_decompose requires dyadic length (got 1 x 12)".
%
%   Example
%     h = orthonormal_filter ("haar");
%     wc = ortho_decompose (0:7, 0, h)
%     % wc = 9.8995  5.6569  2.0000  2.0000  0.7071  0.7071  0.7071  0.7071
%
%   See also ortho_reconstruct, planar_decompose, symmetric_decompose,
%   stationary_decompose, packet_decompose, orthonormal_filter.
error ('multiscale:ortho_decompose:notCompiled', ...
       'ortho_decompose: the compiled MEX file is missing; build the toolbox first');
end

%!shared h, x
%! h = orthonormal_filter ("haar");
%! x = [3 1 4 1 5 9 2 6 5 3 5 8 9 7 9 3];
%!assert (ortho_decompose (0:7, 0, h), [14 8 2*sqrt(2) 2*sqrt(2) 1 1 1 1] / sqrt (2), 1e-12)
%!test
%! % Rows and columns give the same coefficients; each column of a matrix is its own signal;
%! % levels at or beyond J leave the signal alone, and below 0 act as 0.
%! wc = ortho_decompose (x, 1, h);
%! assert (ortho_decompose (x', 1, h), wc');
%! assert (ortho_decompose ([x' 2*x'], 1, h), [wc' 2*wc'], 1e-12);
%! assert (ortho_decompose (x, 4, h), x);
%! assert (ortho_decompose (x, -3, h), ortho_decompose (x, 0, h));
%! assert (ortho_decompose (x, 1.5, h), ortho_decompose (x, 2, h));
%!test
%! % pywt.wavedec (x, "db2", mode="periodization", level=2), concatenated.
%! pywt = [8.40400635094611 7.60496824526945 9.06490473580835 14.9261206679761 ...
%!        -2.52331668493415 0.306810333988042 -2.92283573777248 4.13934208871859 ...
%!        -2.15599552062015 -2.60428325670418 5.31259204458988 0.991309817658807 ...
%!        -1.80244213002688 0.836516303737808 -1.54362308492436 -1.86250129845712];
%! d4 = orthonormal_filter ("daub4");
%! wc = ortho_decompose (circshift (x, -1), 2, d4);
%! wc(1:4) = circshift (wc(1:4), 1);  wc(5:end) = -wc(5:end);
%! assert (wc, pywt, 1e-12);
%!test
%! % Each rejected call: its identifier and its whole message.
%! cases = {@() ortho_decompose (1:12, 0, [1 1] / sqrt(2)), "length", ...
%!           "ortho_decompose requires dyadic length \\(got 1 x 12\\)";
%!          @() ortho_decompose (zeros (1, 0), 0, [1 1] / sqrt(2)), "length", ...
%!           "ortho_decompose requires dyadic length \\(got 1 x 0\\)";
%!          @() ortho_decompose (1:8, 0), "nargin", ...
%!           "ortho_decompose requires three input arguments\\."};
%! for k = 1:rows (cases)
%!   err = struct ("identifier", "", "message", "no error");
%!   try
%!     y = cases{k, 1} ();
%!   catch err
%!   end_try_catch
%!   assert (err.identifier, ["multiscale:ortho_decompose:" cases{k, 2}]);
%!   assert (regexp (err.message, ["^ortho_decompose: " cases{k, 3} "$"], "once"), 1, ...
%!           err.message);
%! endfor
