function x = symmetric_reconstruct (wc, L, h, f)
% Inverse symmetric biorthogonal wavelet transform, periodized, of signals of length 2^J.
%
%   x = symmetric_reconstruct (wc, L, h, f)
%
%   Rebuilds each signal from coefficients in the layout symmetric_decompose
%   writes, with the synthesis filters f (low-pass) and
%   g(k) = (-1)^(k - 1 + floor((m_h - 1)/2)) h(k) (high-pass), centred as the
%   analysis stages. For a biorthogonal pair of odd lengths,
%   symmetric_reconstruct (symmetric_decompose (x, L, h, f), L, h, f) equals x
%   up to rounding; for even lengths the stages are not the transposes of the
%   analysis stages and the round trip does not return x.
%
%   Inputs
%     wc  a real, full double array. A 1 x n row is one signal; otherwise every
%         column is one, n = rows(wc), a power of two.
%     L   the coarsest level the analysis kept, read from its first element and
%         rounded half up; a level above J is read as J (wc is returned
%         unchanged) and one below 0 as 0, as the analysis produces them.
%     h   the analysis low-pass filter, in the same position as for
%         symmetric_decompose.
%     f   the dual (synthesis low-pass) filter.
%
%   Output
%     x   the shape of wc.
%
%   Called as a statement, without an output, it returns its result in ans.
%
%   Errors
%     A rejected call raises an error with the identifier
%     multiscale:symmetric_reconstruct:<reason> (err.identifier in a catch block),
%     <reason> being one of nargin, nargout, type, length. Length and shape messages
%     end with the size received, for example
%     "symmetric_reconstruct requires dyadic length (got 1 x 6)".
%
%   PyWavelets' pywt.waverec (mode='periodization') with a biorthogonal wavelet
%   inverts the same coefficients after the detail negation given in
%   help symmetric_decompose, with the filters chosen there.
%
%   Example
%     h = [-1 2 6 2 -1]/8;  f = [1 2 1]/2;
%     x = symmetric_reconstruct ([1.5 3.5 0 2], 1, h, f)
%     % x = 1  2  3  4
%
%   See also symmetric_decompose, ortho_reconstruct.
error ('multiscale:symmetric_reconstruct:notCompiled', ...
       'symmetric_reconstruct: the compiled MEX file is missing; build the toolbox first');
end

%!test
%! % Exact round trip for an odd-length pair at every level, also where the 5-tap filter is
%! % longer than the segment (L = 0, 1), and for each column of a matrix.
%! h = [-1 2 6 2 -1] / 8;  f = [1 2 1] / 2;
%! x = [3 1 4 1 5 9 2 6 5 3 5 8 9 7 9 3];
%! for L = 0:4
%!   assert (symmetric_reconstruct (symmetric_decompose (x, L, h, f), L, h, f), x, 1e-12);
%! endfor
%! X = [x' -x'];
%! assert (symmetric_reconstruct (symmetric_decompose (X, 1, h, f), 1, h, f), X, 1e-12);
%! % Even lengths follow the same formulas but do not invert the analysis.
%! h2 = [1 1] / sqrt (2);
%! assert (norm (symmetric_reconstruct (symmetric_decompose (x, 2, h2, h2), 2, h2, h2) - x) > 0.1);
%!test
%! h = [-1 2 6 2 -1] / 8;  f = [1 2 1] / 2;
%! assert (symmetric_reconstruct ([1.5 3.5 0 2], 1, h, f), [1 2 3 4], 1e-12);
%! wc = symmetric_decompose ([1 2 3 4], 0, h, f);
%! assert (symmetric_reconstruct (wc, -2, h, f), [1 2 3 4], 1e-12);
%! assert (symmetric_reconstruct (wc, 7, h, f), wc);
%!test
%! % Each rejected call: its identifier and its whole message.
%! cases = {@() symmetric_reconstruct (1:6, 1, [1 2 1] / 2, [1 2 1] / 2), "length", ...
%!           "symmetric_reconstruct requires dyadic length \\(got 1 x 6\\)";
%!          @() symmetric_reconstruct (1:4), "nargin", ...
%!           "symmetric_reconstruct requires four input arguments\\."};
%! for k = 1:rows (cases)
%!   err = struct ("identifier", "", "message", "no error");
%!   try
%!     y = cases{k, 1} ();
%!   catch err
%!   end_try_catch
%!   assert (err.identifier, ["multiscale:symmetric_reconstruct:" cases{k, 2}]);
%!   assert (regexp (err.message, ["^symmetric_reconstruct: " cases{k, 3} "$"], "once"), 1, ...
%!           err.message);
%! endfor
