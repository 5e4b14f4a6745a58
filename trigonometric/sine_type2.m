function y = sine_type2 (x)
% Orthonormal DST-II of a signal of length 2^J.
%
%   y = sine_type2 (x)
%
%   y(k+1) = sqrt (2/n) s(k) * sum over j = 0 .. n-1 of x(j+1) sin (pi (k + 1) (2j + 1) / (2n)),
%   k = 0 .. n-1, with s(n-1) = 1/sqrt(2) and s(k) = 1 otherwise. sine_type3 is
%   its inverse.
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
%     Equals scipy.fft.dst (x, type=2, norm='ortho') except for its first and
%     last entries: SciPy 1.10 (Debian 12) divides the first output by sqrt(2) where
%     the orthonormal transform divides the last, so its matrix is not orthogonal.
%     For n = 2 it maps (a, b) to ((a + b)/sqrt(2), (a - b)/sqrt(2)), as cosine_type2 does.
%
%   Range
%     Every intermediate stays finite while all abs (x) < 2^1021: the first stage
%     adds four inputs before it scales them. Larger inputs may overflow even
%     where the transform itself is finite.
%
%   Called as a statement, without an output, it returns its result in ans.
%
%   Errors
%     A rejected call raises an error with the identifier
%     multiscale:sine_type2:<reason> (err.identifier in a catch block), <reason> being
%     one of nargin, nargout, type, length. Length and shape messages end with the
%     size received, for example "sine_type2 requires dyadic length (got 1 x 6)".
%
%   Example
%     y = sine_type2 ([1 2])
%     % y = 2.1213  -0.7071
%
%   See also sine_type3, cosine_type2, cosine_type4.
error ('multiscale:sine_type2:notCompiled', ...
       'sine_type2: the compiled MEX file is missing; build the toolbox first');
end

%!test
%! % Against the defining matrix for several lengths, and the inverse pair.
%! for n = [1 2 4 16 64]
%!   [j, k] = meshgrid (0:n-1);
%!   C = sqrt (2/n) * sin (pi * (k + 1) .* (2*j + 1) / (2*n));  C(n, :) /= sqrt (2);
%!   x = sin (1:n) + (1:n) / n;
%!   assert (sine_type2 (x), (C * x')', 1e-12);
%!   assert (sine_type3 (sine_type2 (x')), x', 1e-12);
%! endfor
%!test
%! % A matrix: every column transformed as a signal of its own.
%! X = magic (8);
%! Y = sine_type2 (X);
%! for c = 1:8
%!   assert (Y(:, c), sine_type2 (X(:, c)), 0);
%! end
%!test
%! % Each rejected call: its identifier and its whole message.
%! cases = {@() sine_type2 (1:6), "length", "sine_type2 requires dyadic length \\(got 1 x 6\\)";
%!          @() sine_type2 (zeros (1, 0)), "length", ...
%!           "sine_type2 requires dyadic length \\(got 1 x 0\\)";
%!          @() sine_type2 (1:8, 2), "nargin", "sine_type2 requires one input argument\\."};
%! for k = 1:rows (cases)
%!   err = struct ("identifier", "", "message", "no error");
%!   try
%!     y = cases{k, 1} ();
%!   catch err
%!   end_try_catch
%!   assert (err.identifier, ["multiscale:sine_type2:" cases{k, 2}]);
%!   assert (regexp (err.message, ["^sine_type2: " cases{k, 3} "$"], "once"), 1, ...
%!           err.message);
%! endfor
