function wc = average_pyramid_decompose (x, L, degree)
% Average-interpolating triadic pyramid of a signal of length 3^J (linear, exactly invertible).
%
%   wc = average_pyramid_decompose (x, L, degree)
%
%   Level j holds 3^j values; level J is the signal, and value i of a coarser
%   level j is the mean of the signal's 3^(J-j) samples of block i. Each level is
%   predicted from the next coarser one by average interpolation (degree 2: the
%   means over the block's thirds of the quadratic whose means over the block and
%   its two neighbours are the coarse values; degree 0: the coarse value three
%   times); the scaled prediction errors are the details. Its error messages name
%   pyramid_decompose, as the median pyramid's do.
%
%   Inputs
%     x       the signal: a row or a column of n = 3^J values, real, full, double.
%     L       the coarse level, 1 .. J, read from its first element and truncated
%             toward zero (1.7 is 1); L = J keeps the signal as the coarse part.
%     degree  the prediction: 2 (quadratic average interpolation) or 0 (piecewise
%             constant), read from its first element and truncated toward zero.
%
%   Output
%     wc  1 x 2n, always a row, in the triadic pyramid layout (1-based):
%           1 .. 3^L                   coarse part: 3^((J-L)/2) times the block means of level L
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
%     multiscale:average_pyramid_decompose:<reason> (err.identifier in a catch block),
%     <reason> being one of nargin, nargout, type, level, length, degree. Length and
%     shape messages end with the size received, for example
%     "pyramid_decompose requires triadic length input (got 1 x 10)".
%
%   Example
%     wc = average_pyramid_decompose ([3 1 4 1 5 9 2 6 5], 1, 2);
%     wc(1:3)          % 4.6188  8.6603  7.5056 : sqrt(3) times the means 8/3, 5, 13/3
%
%   See also average_pyramid_reconstruct, pyramid_decompose.
error ('multiscale:average_pyramid_decompose:notCompiled', ...
       'average_pyramid_decompose: the compiled MEX file is missing; build the toolbox first');
end

%!test
%! % Coarse values are sqrt(3)^(J-L) times the block means; a quadratic has no degree-2
%! % details, ends included; the transform is linear.
%! x = [3 1 4 1 5 9 2 6 5];
%! wc = average_pyramid_decompose (x, 1, 2);
%! assert (wc(1:3), sqrt (3) * [8/3 5 13/3], 1e-12);
%! i = 0:26;  q = i.^2 / 2 - 3 * i + 2;
%! wc = average_pyramid_decompose (q, 1, 2);
%! assert (wc([10:18 28:54]), zeros (1, 36), 1e-9);
%! a = average_pyramid_decompose (x, 1, 0);  b = average_pyramid_decompose (x.^2, 1, 0);
%! assert (average_pyramid_decompose (2 * x + x.^2, 1, 0), 2 * a + b, 1e-12);
%!test
%! % Each rejected call: its identifier and its whole message.
%! cases = {@() average_pyramid_decompose (1:9, 0, 2), "level", ...
%!           "In pyramid_decompose: L must be >= 1";
%!          @() average_pyramid_decompose (1:10, 1, 2), "length", ...
%!           "pyramid_decompose requires triadic length input \\(got 1 x 10\\)";
%!          @() average_pyramid_decompose (1:9, 1, 3), "degree", ...
%!           "pyramid_decompose requires a degree of 0 or 2"};
%! for k = 1:rows (cases)
%!   err = struct ("identifier", "", "message", "no error");
%!   try
%!     y = cases{k, 1} ();
%!   catch err
%!   end_try_catch
%!   assert (err.identifier, ["multiscale:average_pyramid_decompose:" cases{k, 2}]);
%!   assert (regexp (err.message, ["^average_pyramid_decompose: " cases{k, 3} "$"], "once"), 1, ...
%!           err.message);
%! endfor
