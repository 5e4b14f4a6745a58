function y = cosine_type4 (x)
% Orthonormal DCT-IV of a signal of length 2^J; the transform is its own inverse.
%
%   y = cosine_type4 (x)
%
%   y(k+1) = sqrt (2/n) * sum over j = 0 .. n-1 of x(j+1) cos (pi/n (j + 1/2) (k + 1/2)),
%   k = 0 .. n-1. The matrix is symmetric and orthogonal, so
%   cosine_type4 (cosine_type4 (x)) equals x up to rounding.
%
%   Inputs
%     x   a row or a column of n = 2^J values (n = 1 is accepted), or a matrix
%         of n = 2^J rows whose every column is a signal; real, full, double.
%
%   Output
%     y   the shape of x: the transform of the row, the column, or of every
%         column of the matrix (as Octave's and MATLAB's dct do).
%
%   Compared with other tools
%     Equals scipy.fft.dct (x, type=4, norm='ortho') and FFTW's REDFT11 times
%     sqrt (1/(2n)).
%
%   Range
%     The input is scaled by sqrt (2/n) before any sum, so the result is finite
%     whenever sqrt (2/n) * sum (abs (x)) < 2^1022.
%
%   Called as a statement, without an output, it returns its result in ans.
%
%   Errors
%     A rejected call raises an error with the identifier
%     multiscale:cosine_type4:<reason> (err.identifier in a catch block), <reason>
%     being one of nargin, nargout, type, length. Length and shape messages end with
%     the size received, for example
%     "cosine_type4 requires dyadic length (got 1 x 6)".
%
%   Example
%     y = cosine_type4 ([1 0 0 0])
%     % y = 0.6935  0.5879  0.3928  0.1379
%
%   See also cosine_type2, cosine_type3, sine_type2, sine_type3, cospacket_decompose.
error ('multiscale:cosine_type4:notCompiled', ...
       'cosine_type4: the compiled MEX file is missing; build the toolbox first');
end

%!test
%! % Against the defining matrix, for several lengths; its own inverse.
%! for n = [1 2 4 16 64]
%!   [j, k] = meshgrid (0:n-1);
%!   C = sqrt (2/n) * cos (pi/n * (j + 0.5) .* (k + 0.5));
%!   x = sin (1:n) + (1:n) / n;
%!   assert (cosine_type4 (x), (C * x')', 1e-12);
%!   assert (cosine_type4 (cosine_type4 (x')), x', 1e-12);
%! endfor
%!test
%! % A matrix: every column transformed as a signal of its own.
%! X = magic (8);
%! Y = cosine_type4 (X);
%! for c = 1:8
%!   assert (Y(:, c), cosine_type4 (X(:, c)), 0);
%! end
%!test
%! % Each rejected call: its identifier and its whole message.
%! cases = {@() cosine_type4 (1:6), "length", "cosine_type4 requires dyadic length \\(got 1 x 6\\)";
%!          @() cosine_type4 (1:8, 2), "nargin", "cosine_type4 requires one input arguments\\."};
%! for k = 1:rows (cases)
%!   err = struct ("identifier", "", "message", "no error");
%!   try
%!     y = cases{k, 1} ();
%!   catch err
%!   end_try_catch
%!   assert (err.identifier, ["multiscale:cosine_type4:" cases{k, 2}]);
%!   assert (regexp (err.message, ["^cosine_type4: " cases{k, 3} "$"], "once"), 1, ...
%!           err.message);
%! endfor
