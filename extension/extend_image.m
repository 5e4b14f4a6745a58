function y = extend_image (x, mode, L)
% Extension of an image to the next size the transforms take: 2^a x 2^b, or multiples of 2^(J-L).
%
%   y = extend_image (x, mode)
%   y = extend_image (x, mode, L)
%
%   Inputs
%     x     a nonempty rows x cols image; real, full, double.
%     mode  as extend_signal's ("zero", "constant", "symmetric", "reflect", "periodic", "smooth",
%           "antisymmetric", "antireflect"), applied down the columns, then along the rows.
%     L     (optional) the coarsest level, an integer >= 0.
%
%   Output
%     y     R x C: each side taken to its next power of two (planar_decompose takes 2^a x 2^b);
%           with L, each side to the next multiple of 2^(J-L), J = ceil (log2 of the shorter
%           side), the size that J - L halvings of both sides take. x lies at rows
%           a+1 .. a+rows and columns b+1 .. b+cols, a = floor ((R - rows) / 2),
%           b = floor ((C - cols) / 2). crop_image (y, size (x)) gives x back.
%
%   Compared with PyWavelets
%     y equals pywt.pad (x, ((a, R - rows - a), (b, C - cols - b)), mode), bit for bit, for
%     every mode; a transform of y is PyWavelets' with mode='periodization' of that pad,
%     through the transform's own mapping (see extend_signal).
%
%   Errors
%     multiscale:extend_image:<reason>, <reason> one of nargin, nargout, type, length, option,
%     level.
%
%   Example
%     y = extend_image (magic (3), "symmetric")
%     % 4 x 4: magic (3) at rows and columns 1 .. 3, then its last row and column again
%
%   See also crop_image, extend_signal, planar_decompose.
error ('multiscale:extend_image:notCompiled', ...
       'extend_image: the compiled MEX file is missing; build the toolbox first');
end

%!test
%! % Octave's sample image's size, 286 x 489, to 512 x 512, and to multiples of 64 with L = 3.
%! x = reshape (mod (1:286*489, 251), 286, 489);
%! y = extend_image (x, "reflect");
%! assert (size (y), [512 512]);
%! assert (y(114:399, 12:500), x);
%! assert (y(113, 12:500), x(2, :));
%! assert (y(114:399, 11), x(:, 2));
%! assert (size (extend_image (x, "zero", 3)), [320 512]);
%! assert (crop_image (extend_image (x, "smooth", 3), size (x)), x);
%!test
%! % Columns, then rows, each extended as a signal.
%! x = magic (5)(:, 1:3);
%! for mode = {"zero", "constant", "symmetric", "reflect", "periodic", "smooth", "antisymmetric", "antireflect"}
%!   expected = extend_signal (extend_signal (x, mode{1})', mode{1})';
%!   assert (extend_image (x, mode{1}), expected);
%! end
%!error id=multiscale:extend_image:option extend_image (magic (3), "wrap")
%!error id=multiscale:extend_image:length extend_image (zeros (0, 3), "zero")
%!error id=multiscale:extend_image:level extend_image (magic (3), "zero", -2)
%!error <requires a 2-D image; take the pages> extend_image (rand (5, 6, 3), "zero")
