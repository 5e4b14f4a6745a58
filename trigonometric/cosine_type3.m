function y = cosine_type3 (x)
% Orthonormal DCT-III of a signal of length 2^J, the inverse of cosine_type2.
%
%   y = cosine_type3 (x)
%
%   y(j+1) = sqrt (2/n) * sum over k = 0 .. n-1 of c(k) x(k+1) cos (pi k (2j + 1) / (2n)),
%   j = 0 .. n-1, with c(0) = 1/sqrt(2) and c(k) = 1 otherwise: the transpose of
%   the DCT-II matrix, hence its inverse.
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
%     Equals MATLAB's and Octave signal's idct (x) for a vector or a matrix, and
%     scipy.fft.dct (x, type=3, norm='ortho').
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
%     multiscale:cosine_type3:<reason> (err.identifier in a catch block), <reason>
%     being one of nargin, nargout, type, length. Length and shape messages end with
%     the size received, for example
%     "cosine_type3 requires dyadic length (got 1 x 6)".
%
%   Example
%     y = cosine_type3 ([2 0 0 0])
%     % y = 1  1  1  1
%
%   See also cosine_type2, sine_type3, cosine_type4.
error ('multiscale:cosine_type3:notCompiled', ...
       'cosine_type3: the compiled MEX file is missing; build the toolbox first');
end

%!test
%! % Against the defining matrix for several lengths, and the inverse pair.
%! for n = [1 2 4 16 64]
%!   [j, k] = meshgrid (0:n-1);
%!   C = sqrt (2/n) * cos (pi * k .* (2*j + 1) / (2*n));  C(1, :) /= sqrt (2);  C = C';
%!   x = sin (1:n) + (1:n) / n;
%!   assert (cosine_type3 (x), (C * x')', 1e-12);
%!   assert (cosine_type2 (cosine_type3 (x')), x', 1e-12);
%! endfor
%!test
%! % A matrix: every column transformed as a signal of its own.
%! X = magic (8);
%! Y = cosine_type3 (X);
%! for c = 1:8
%!   assert (Y(:, c), cosine_type3 (X(:, c)), 0);
%! end
%!test
%! % Each rejected call: its identifier and its whole message.
%! cases = {@() cosine_type3 (1:6), "length", "cosine_type3 requires dyadic length \\(got 1 x 6\\)";
%!          @() cosine_type3 (zeros (1, 0)), "length", ...
%!           "cosine_type3 requires dyadic length \\(got 1 x 0\\)";
%!          @() cosine_type3 (1:8, 2), "nargin", "cosine_type3 requires one input argument\\."};
%! for k = 1:rows (cases)
%!   err = struct ("identifier", "", "message", "no error");
%!   try
%!     y = cases{k, 1} ();
%!   catch err
%!   end_try_catch
%!   assert (err.identifier, ["multiscale:cosine_type3:" cases{k, 2}]);
%!   assert (regexp (err.message, ["^cosine_type3: " cases{k, 3} "$"], "once"), 1, ...
%!           err.message);
%! endfor
