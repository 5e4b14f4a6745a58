function wc = symmetric_decompose (x, L, h, f)
% Symmetric biorthogonal wavelet transform, periodized, of a signal of length 2^J or every column.
%
%   wc = symmetric_decompose (x, L, h, f)
%
%   Splits each signal into the details of levels J-1 .. L and the coarse values
%   of level L with a biorthogonal pair: low-pass h and high-pass
%   g(k) = (-1)^(k - 1 + floor((m_f - 1)/2)) f(k), m_f = numel (f). Each filter is
%   centred on the sample its output belongs to (low-pass output i on sample
%   2i - 1, high-pass output i on sample 2i, 1-based; exactly so for odd
%   lengths), and the signal repeats periodically (no reflection at the ends).
%
%   Inputs
%     x   a real, full double array. A 1 x n row is one signal; otherwise every
%         column is a signal of n = rows(x) samples, a power of two.
%     L   the coarsest level kept, read from its first element and rounded half
%         up, floor(L + 0.5). L >= J returns x unchanged; L < 0 acts as L = 0.
%     h   the analysis low-pass filter, all elements in storage order, odd or
%         even length, for example [-1 2 6 2 -1]/8.
%     f   its dual, the synthesis low-pass filter, for example [1 2 1]/2.
%
%   Output
%     wc  the shape of x, each signal in the pyramid layout of ortho_decompose
%         (1-based): coarse values at 1 .. 2^L, details of level j at
%         2^j + 1 .. 2^(j+1), j = L .. J-1.
%
%   Levels and alignment compared with other tools
%     L is the coarsest level; MATLAB's wavedec and PyWavelets' wavedec count
%     stages, N = J - L. With PyWavelets' biorthogonal filters stripped of their
%     padding zeros (h the nonzero taps of pywt.Wavelet ("biorN.M").dec_lo, f
%     those of its rec_lo, so both sum to sqrt(2)), the concatenation of
%     pywt.wavedec (x, w, mode='periodization', level=J-L) equals wc with its
%     details negated, with no shift (checked for bior2.2 and bior4.4, the 5/3
%     and 9/7 pairs). The pair above is bior2.2's scaled to sums 1 and 2.
%
%   symmetric_reconstruct with the same L, h and f inverts it for pairs of odd
%   length (such as the pair above); for even lengths it does not.
%
%   Called as a statement, without an output, it returns its result in ans.
%
%   Errors
%     A rejected call raises an error with the identifier
%     multiscale:symmetric_decompose:<reason> (err.identifier in a catch block),
%     <reason> being one of nargin, nargout, type, length. Length and shape messages
%     end with the size received, for example
%     "symmetric_decompose requires dyadic length (got 1 x 3)".
%
%   Example
%     wc = symmetric_decompose ([1 2 3 4], 1, [-1 2 6 2 -1]/8, [1 2 1]/2)
%     % wc = 1.5000  3.5000  0  2.0000
%
%   See also symmetric_reconstruct, ortho_decompose.
error ('multiscale:symmetric_decompose:notCompiled', ...
       'symmetric_decompose: the compiled MEX file is missing; build the toolbox first');
end

%!shared h, f
%! h = [-1 2 6 2 -1] / 8;  f = [1 2 1] / 2;
%!assert (symmetric_decompose ([1 2 3 4], 1, h, f), [1.5 3.5 0 2], 1e-12)
%!test
%! % pywt.wavedec (x, "bior4.4", mode="periodization", level=2), details negated.
%! h97 = [0.03782845550726404 -0.023849465019556843 -0.11062440441843718 0.37740285561283066 ...
%!        0.85269867900889385 0.37740285561283066 -0.11062440441843718 -0.023849465019556843 ...
%!        0.03782845550726404];
%! f97 = [-0.064538882628697058 -0.040689417609164058 0.41809227322161724 0.7884856164055829 ...
%!        0.41809227322161724 -0.040689417609164058 -0.064538882628697058];
%! pywt = [5.74205045522 9.53484924999 8.81038904391 15.9127112509 1.14978230385 ...
%!         0.401036995814 2.43324255275 -2.35827572022 1.39737360978 3.05854460554 ...
%!         -4.46574865549 -1.96138360086 1.67519002061 -0.951243286852 1.93753413582 ...
%!         2.13816029614];
%! wc = symmetric_decompose ([3 1 4 1 5 9 2 6 5 3 5 8 9 7 9 3], 2, h97, f97);
%! assert (wc, [pywt(1:4) -pywt(5:end)], 1e-10);
%!test
%! % Columns are separate signals, rows give rows; levels outside 0 .. J act as 0 or J;
%! % a constant has no details when g sums to zero.
%! x = [3 1 4 1 5 9 2 6];
%! wc = symmetric_decompose (x, 1, h, f);
%! assert (symmetric_decompose ([x' 2*x'], 1, h, f), [wc' 2*wc'], 1e-12);
%! assert (symmetric_decompose (x, 3, h, f), x);
%! assert (symmetric_decompose (x, -3, h, f), symmetric_decompose (x, 0, h, f));
%! c = symmetric_decompose (ones (1, 8), 0, h, f);
%! assert (c(2:end), zeros (1, 7), 1e-12);
%!test
%! % Each rejected call: its identifier and its whole message.
%! cases = {@() symmetric_decompose (1:3, 1, [1 2 1] / 2, [1 2 1] / 2), "length", ...
%!           "symmetric_decompose requires dyadic length \\(got 1 x 3\\)";
%!          @() symmetric_decompose (1:4, 1, [1 2 1] / 2), "nargin", ...
%!           "symmetric_decompose requires four input arguments\\."};
%! for k = 1:rows (cases)
%!   err = struct ("identifier", "", "message", "no error");
%!   try
%!     y = cases{k, 1} ();
%!   catch err
%!   end_try_catch
%!   assert (err.identifier, ["multiscale:symmetric_decompose:" cases{k, 2}]);
%!   assert (regexp (err.message, ["^symmetric_decompose: " cases{k, 3} "$"], "once"), 1, ...
%!           err.message);
%! endfor
