function x = crop_signal (y, n)
% The samples of a signal that extend_signal extended: the n in the middle, as it placed them.
%
%   x = crop_signal (y, n)
%
%   Inputs
%     y   a row (one signal) or matrix (every column a signal) of N samples, such as
%         extend_signal's result or what a transform gave back for it; real, full, double.
%     n   the signal's length before the extension, an integer 1 <= n <= N.
%
%   Output
%     x   y(a+1 : a+n) of every signal, a = floor ((N - n) / 2): 1 x n for a row, n x columns
%         otherwise. crop_signal (extend_signal (x, mode, ...), numel (x)) is x for a vector x.
%
%   Errors
%     multiscale:crop_signal:<reason>, <reason> one of nargin, nargout, type, length.
%
%   Example
%     x = crop_signal ([1 1 2 3 4 5 5 4], 5)
%     % x = 1  2  3  4  5
%
%   See also extend_signal, crop_image.
error ('multiscale:crop_signal:notCompiled', ...
       'crop_signal: the compiled MEX file is missing; build the toolbox first');
end

%!test
%! % The samples where extend_signal put them, for every length up to 20 and every mode.
%! for n = 1:20
%!   x = sin (1:n);
%!   for mode = {"zero", "symmetric", "antireflect"}
%!     assert (crop_signal (extend_signal (x, mode{1}), n), x);
%!     assert (crop_signal (extend_signal (x', mode{1}, 1), n), x');
%!   end
%! end
%! assert (crop_signal ([1 2 3 4], 4), [1 2 3 4]);
%! assert (crop_signal (magic (4), 2), magic (4)(2:3, :));
%!error <within the signal's length \(got 1 x 4\)> crop_signal (1:4, 5)
%!error id=multiscale:crop_signal:length crop_signal (1:4, 1.5)
%!error id=multiscale:crop_signal:length crop_signal (1:4, [1 2])
%!error id=multiscale:crop_signal:nargin crop_signal (1:4)
