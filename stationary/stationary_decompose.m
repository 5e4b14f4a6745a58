function T = stationary_decompose (x, L, h)
% Translation-invariant (stationary) periodized wavelet table of a signal of length 2^J.
%
%   T = stationary_decompose (x, L, h)
%
%   Runs D = J - L stages of the periodized orthogonal transform on the signal
%   and on all of its circular shifts at once: at each stage every block is
%   split both as it is and shifted right by one sample.
%
%   Inputs
%     x   the signal: a 1 x n row, or else the first column of the real, full
%         double array; n = 2^J (n = 1 is accepted).
%     L   the coarsest level, read from its first element and rounded half up,
%         floor(L + 0.5); it must lie in 0 .. J (L = J gives the signal back).
%     h   the orthonormal low-pass filter, all elements in storage order;
%         g(k) = (-1)^(k-1) h(k).
%
%   Output
%     T   n x (D + 1), D = J - L:
%           T(:, 1)      the coarse values after the last stage: 2^D blocks of
%                        n/2^D rows
%           T(:, l + 1)  the details of stage l (level J - l), l = 1 .. D: 2^l
%                        blocks of n/2^l rows, block b at rows b*n/2^l + 1 .. (b+1)*n/2^l
%         Block b (0-based) of column l + 1 holds the stage-l details of the
%         ordinary periodized transform of x circularly shifted right by t
%         samples, where t is b with its l binary digits reversed; column 1
%         likewise with l = D.
%
%   Compared with PyWavelets and MATLAB
%     pywt.swt and MATLAB's swt keep n values per level for the unshifted signal
%     (filters upsampled, no decimation). T keeps every shift's decimated
%     coefficients instead, ordered by shift as above; both hold the same
%     n (D + 1) numbers up to the alignment and sign described in
%     help ortho_decompose.
%
%   Called as a statement, without an output, it returns its result in ans.
%
%   Warnings
%     A matrix of more than one column (and more than one row) gives the
%     warning multiscale:stationary_decompose:first_column: only its first column is read.
%
%   Errors
%     A rejected call raises an error with the identifier
%     multiscale:stationary_decompose:<reason> (err.identifier in a catch block),
%     <reason> being one of nargin, nargout, type, level, length. Length and shape
%     messages end with the size received, for example
%     "stationary_transform requires dyadic length (got 1 x 6)".
%
%   Example
%     T = stationary_decompose ([1 2 3 4], 0, orthonormal_filter ("haar"))
%     % T = 5.0000   0.7071   2.0000
%     %     5.0000   0.7071  -2.0000
%     %     5.0000  -2.1213        0
%     %     5.0000   0.7071        0
%
%   See also stationary_reconstruct, ortho_decompose, packet_decompose.
error ('multiscale:stationary_decompose:notCompiled', ...
       'stationary_decompose: the compiled MEX file is missing; build the toolbox first');
end

%!shared h
%! h = [1 1] / sqrt (2);
%!assert (stationary_decompose ([1 2 3 4], 0, h),
%!        [5 1/sqrt(2) 2; 5 1/sqrt(2) -2; 5 -3/sqrt(2) 0; 5 1/sqrt(2) 0], 1e-12)
%!test
%! % Block b of column l + 1 is the ordinary transform of x shifted right by bit-reversed b.
%! x = [3 1 4 1 5 9 2 6];  d4 = orthonormal_filter ("daub4");
%! T = stationary_decompose (x, 1, d4);
%! assert (size (T), [8 3]);
%! for b = 0:3
%!   t = bin2dec (fliplr (dec2bin (b, 2)));
%!   wc = ortho_decompose (circshift (x, t), 1, d4);
%!   assert (T(2*b+1:2*b+2, 3), wc(3:4)', 1e-12);     # stage 2 details
%!   assert (T(2*b+1:2*b+2, 1), wc(1:2)', 1e-12);     # coarse values
%! endfor
%! assert (stationary_decompose (x', 1, d4), T);
%! assert (stationary_decompose (x, 3, d4), x');
%!test
%! % The same numbers as pywt.swt (x, "db2", level=2), as sets of magnitudes: stage-2 and
%! % stage-1 details, coarse values.
%! x = [3 1 4 1 5 9 2 6];
%! T = stationary_decompose (x, 1, orthonormal_filter ("daub4"));
%! cD2 = [0.237740 0.579247 1.469791 1.478766 1.485336 2.302323 3.884855 3.893829];
%! cD1 = [0.422904 0.905867 1.957236 2.250730 2.544224 2.604283 3.889087 5.312592];
%! cA2 = [5.063702 5.072677 5.856171 7.579247 7.920753 9.643829 10.427323 10.436298];
%! assert (sort (abs (T(:, [3 2 1])))', [cD2; cD1; cA2], 1e-6);
%!test
%! % Each rejected call: its identifier and its whole message.
%! cases = {@() stationary_decompose (1:8, -1, [1 1] / sqrt(2)), "level", ...
%!           "TIWTAnalysis requires D < log_2\\(n\\)";
%!          @() stationary_decompose (1:8, 4, [1 1] / sqrt(2)), "level", ...
%!           "TIWTAnalysis requires D >= 0";
%!          @() stationary_decompose (1:6, 0, [1 1] / sqrt(2)), "length", ...
%!           "stationary_transform requires dyadic length \\(got 1 x 6\\)"};
%! for k = 1:rows (cases)
%!   err = struct ("identifier", "", "message", "no error");
%!   try
%!     y = cases{k, 1} ();
%!   catch err
%!   end_try_catch
%!   assert (err.identifier, ["multiscale:stationary_decompose:" cases{k, 2}]);
%!   assert (regexp (err.message, ["^stationary_decompose: " cases{k, 3} "$"], "once"), 1, ...
%!           err.message);
%! endfor
%!warning <uses only the first column of a 8 x 2 matrix> stationary_decompose (ones (8, 2), 1, [1 1] / sqrt (2));
