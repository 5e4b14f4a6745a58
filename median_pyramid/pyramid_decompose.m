function wc = pyramid_decompose (x, L, degree)
% Median-interpolating triadic pyramid of a signal of length 3^J (nonlinear, exactly invertible).
%
%   wc = pyramid_decompose (x, L, degree)
%
%   Level j holds 3^j values; level J is the signal, and value i of a coarser
%   level j is the median of the signal's own 3^(J-j) samples of block i (not a
%   median of medians). Each level is predicted from the next coarser one by
%   nonlinear_triadic_predict; the scaled prediction errors are the details.
%
%   Inputs
%     x       the signal: a row or a column of n = 3^J values, real, full, double.
%     L       the coarse level, 1 .. J, read from its first element and truncated
%             toward zero (1.7 is 1); L = J keeps the signal as the coarse part.
%     degree  the prediction: 2 (quadratic median interpolation) or 0 (piecewise
%             constant), read from its first element and truncated toward zero.
%
%   Output
%     wc  1 x 2n, always a row, in the triadic pyramid layout (1-based):
%           1 .. 3^L                   coarse part: 3^((J-L)/2) times the block medians of level L
%           3^L + 1 .. 3^(L+1)         zeros
%           3^j + 1 .. 2*3^j           details of level j, j = L+1 .. J:
%                                      3^((J-j)/2) (actual - predicted)
%           2*3^j + 1 .. 3^(j+1)       zeros, j = L+1 .. J-1
%         so the finest details, level J, sit at n + 1 .. 2n.
%
%   Compared with other tools
%     PyWavelets and MATLAB have no triadic transforms. Like wavedec's, the
%     coarse part comes first, then the details from coarse to fine.
%
%   Called as a statement, without an output, it returns its result in ans.
%
%   Errors
%     A rejected call raises an error with the identifier
%     multiscale:pyramid_decompose:<reason> (err.identifier in a catch block),
%     <reason> being one of nargin, nargout, type, level, length, degree. Length and
%     shape messages end with the size received, for example
%     "pyramid_decompose requires triadic length input (got 1 x 10)".
%
%   Example
%     wc = pyramid_decompose ([3 1 4 1 5 9 2 6 5], 1, 2);
%     wc(1:3)          % 5.1962  8.6603  8.6603 : sqrt(3) times the medians 3, 5, 5
%
%   See also pyramid_reconstruct, nonlinear_triadic_predict, average_pyramid_decompose.
error ('multiscale:pyramid_decompose:notCompiled', ...
       'pyramid_decompose: the compiled MEX file is missing; build the toolbox first');
end

%!test
%! % Each coarse value is sqrt(3)^(J-L) times the median of the signal's own block.
%! x = [0 0 9 0 0 9 9 9 9 zeros(1, 18)];
%! wc = pyramid_decompose (x, 1, 0);
%! assert (wc(1:3), [27 0 0], 1e-12);
%! % A ramp has no degree-2 details; a constant none with either degree; zero stretches stay.
%! wc = pyramid_decompose (1:27, 1, 2);
%! assert (wc(10:18), zeros (1, 9), 1e-12);
%! assert (wc(28:54), zeros (1, 27), 1e-12);
%! assert (wc([4:9 19:27]), zeros (1, 15));
%! assert (pyramid_decompose (5 * ones (9, 1), 1, 0), [5*sqrt(3)*[1 1 1] zeros(1, 15)], 1e-12);
%! assert (pyramid_decompose (1:3, 1, 2), [1 2 3 0 0 0]);
%! assert (pyramid_decompose (1:9, 1.7, 2), pyramid_decompose (1:9, 1, 2));
%!test
%! % Each rejected call: its identifier and its whole message.
%! cases = {@() pyramid_decompose (1:9, 0.5, 2), "level", "In pyramid_decompose: L must be >= 1";
%!          @() pyramid_decompose (1:9, 3, 2), "level", ...
%!           "In pyramid_decompose: L must be <= log3\\(n\\)";
%!          @() pyramid_decompose (1:10, 1, 2), "length", ...
%!           "pyramid_decompose requires triadic length input \\(got 1 x 10\\)";
%!          @() pyramid_decompose (1:9, 1, 1), "degree", ...
%!           "pyramid_decompose requires a degree of 0 or 2"};
%! for k = 1:rows (cases)
%!   err = struct ("identifier", "", "message", "no error");
%!   try
%!     y = cases{k, 1} ();
%!   catch err
%!   end_try_catch
%!   assert (err.identifier, ["multiscale:pyramid_decompose:" cases{k, 2}]);
%!   assert (regexp (err.message, ["^pyramid_decompose: " cases{k, 3} "$"], "once"), 1, ...
%!           err.message);
%! endfor
