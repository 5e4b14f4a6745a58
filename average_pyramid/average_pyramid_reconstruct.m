function x = average_pyramid_reconstruct (wc, L, degree)
% Inverse average-interpolating triadic pyramid: a signal of length 3^J from its coefficients.
%
%   x = average_pyramid_reconstruct (wc, L, degree)
%
%   Inverts average_pyramid_decompose:
%   average_pyramid_reconstruct (average_pyramid_decompose (x, L, degree), L, degree)
%   equals x (as a row) up to rounding, for degree 0 and 2.
%   Its error messages name pyramid_reconstruct, as the median pyramid's do.
%
%   Inputs
%     wc      a row or a column of 2n coefficients (n = 3^J) in the layout of
%             average_pyramid_decompose; only the coarse part at 1 .. 3^L and the details of
%             level j at 3^j + 1 .. 2*3^j are read, the zero stretches are not. One
%             more value (2n + 1 in all) is accepted and ignored.
%     L       the coarse level the analysis used, 1 .. J, truncated toward zero;
%             L = J returns wc(1:n).
%     degree  the prediction the analysis used, 2 or 0, truncated toward zero.
%
%   Output
%     x   1 x n, always a row.
%
%   Called as a statement, without an output, it returns its result in ans.
%
%   Errors
%     A rejected call raises an error with the identifier
%     multiscale:average_pyramid_reconstruct:<reason> (err.identifier in a catch
%     block), <reason> being one of nargin, nargout, type, level, length. Length and
%     shape messages end with the size received, for example
%     "Input WC to pyramid_reconstruct is of incompatible size (got 1 x 17)".
%
%   Example
%     x = [3 1 4 1 5 9 2 6 5];
%     y = average_pyramid_reconstruct (average_pyramid_decompose (x, 1, 2), 1, 2);
%     max (abs (y - x))     % about 1e-15
%
%   See also average_pyramid_decompose, pyramid_reconstruct.
error ('multiscale:average_pyramid_reconstruct:notCompiled', ...
       'average_pyramid_reconstruct: the compiled MEX file is missing; build the toolbox first');
end

%!test
%! x = [3 1 4 1 5 9 2 6 5 3 5 8 9 7 9 3 2 3 8 4 6 2 6 4 3 3 8];
%! for degree = [0 2]
%!   for L = 1:3
%!     wc = average_pyramid_decompose (x, L, degree);
%!     assert (average_pyramid_reconstruct (wc, L, degree), x, 1e-10);
%!   endfor
%! endfor
%! assert (average_pyramid_reconstruct (average_pyramid_decompose (x, 1, 2)', 1, 2), x, 1e-10);
%!test
%! % Each rejected call: its identifier and its whole message.
%! cases = {@() average_pyramid_reconstruct (zeros (1, 18), 0, 2), "level", ...
%!           "In pyramid_reconstruct: L must be >= 1";
%!          @() average_pyramid_reconstruct (zeros (1, 17), 1, 2), "length", ...
%!           "Input WC to pyramid_reconstruct is of incompatible size \\(got 1 x 17\\)"};
%! for k = 1:rows (cases)
%!   err = struct ("identifier", "", "message", "no error");
%!   try
%!     y = cases{k, 1} ();
%!   catch err
%!   end_try_catch
%!   assert (err.identifier, ["multiscale:average_pyramid_reconstruct:" cases{k, 2}]);
%!   assert (regexp (err.message, ["^average_pyramid_reconstruct: " cases{k, 3} "$"], "once"), 1, ...
%!           err.message);
%! endfor
