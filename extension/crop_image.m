function x = crop_image (y, sz)
% The pixels of an image that extend_image extended: rows x cols in the middle, as it placed them.
%
%   x = crop_image (y, sz)
%
%   Inputs
%     y    an R x C image, such as extend_image's result or what a transform gave back for it;
%          real, full, double.
%     sz   [rows cols], the image's size before the extension (size (x)): integers,
%          1 <= rows <= R and 1 <= cols <= C.
%
%   Output
%     x    y(a+1 : a+rows, b+1 : b+cols), a = floor ((R - rows) / 2), b = floor ((C - cols) / 2).
%
%   Errors
%     multiscale:crop_image:<reason>, <reason> one of nargin, nargout, type, length.
%
%   Example
%     x = crop_image (extend_image (magic (3), "zero"), [3 3])
%     % x = magic (3)
%
%   See also extend_image, crop_signal.
error ('multiscale:crop_image:notCompiled', ...
       'crop_image: the compiled MEX file is missing; build the toolbox first');
end

%!test
%! x = reshape (1:35, 5, 7);
%! for mode = {"periodic", "antisymmetric"}
%!   assert (crop_image (extend_image (x, mode{1}), size (x)), x);
%!   assert (crop_image (extend_image (x, mode{1}, 1), [5 7]), x);
%! end
%! assert (crop_image (magic (4), [2 3]), magic (4)(2:3, 1:3));
%!error <within the image's size \(got 4 x 4\)> crop_image (magic (4), [5 4])
%!error <requires a 2-D image; take the pages> crop_image (rand (8, 8, 3), [5 6])
%!error id=multiscale:crop_image:length crop_image (magic (4), 4)
%!error id=multiscale:crop_image:nargin crop_image (magic (4))
