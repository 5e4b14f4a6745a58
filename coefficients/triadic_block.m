function [block, index] = triadic_block (wc, j, part)
% One block of the triadic pyramid layout of pyramid_decompose and average_pyramid_decompose.
%
%   [block, index] = triadic_block (wc, j)
%   [block, index] = triadic_block (wc, L, "coarse")
%
% wc is the 1 x 2n coefficient row of a signal of n = 3^J samples. The layout, positions counted
% from 1:
%   1 .. 3^L              coarse part of level L
%   3^j+1 .. 2*3^j        details of level j, for j = L+1 .. J (the finest, j = J, is the
%                         second half, n+1 .. 2n)
% and zeros between the blocks. block holds the details of level j (1 <= j <= J) or, with
% "coarse", the first 3^L values (0 <= L <= J); wc(index) = ... writes them back.
%
% Example:
%   wc = pyramid_decompose (randn (1, 81), 2, 2);
%   [d4, index] = triadic_block (wc, 4)       % index = 82:162
%   coarse = triadic_block (wc, 2, "coarse")  % wc(1:9)
%
% See also: set_triadic_block, wavelet_block, pyramid_decompose, average_pyramid_decompose.
  if (nargin < 2 || nargin > 3)
    error ('multiscale:triadic_block:nargin', ...
           ['triadic_block: wrong number of inputs (%d); the call is ' ...
            '[block, index] = triadic_block (wc, j) or ' ...
            '[block, index] = triadic_block (wc, L, "coarse")'], nargin);
  end
  if (nargin < 3)
    part = 'detail';
  end
  n = numel (wc) / 2;
  J = round (log (max (n, 1)) / log (3));
  if (~ isnumeric (wc))
    error ('multiscale:triadic_block:type', 'triadic_block: requires a numeric coefficient row');
  end
  if (~ isvector (wc) || n < 1 || 3^J ~= n)
    error ('multiscale:triadic_block:length', ...
           'triadic_block: requires a coefficient row of 2n values, n = 3^J');
  end
  switch (part)
    case 'detail'
      j = check_level ('triadic_block', j, 1, J);
      index = 3^j+1:2*3^j;
    case 'coarse'
      j = check_level ('triadic_block', j, 0, J);
      index = 1:3^j;
    otherwise
      error ('multiscale:triadic_block:option', ...
             'triadic_block: the third argument must be "coarse"');
  end
  block = wc(index);
end

%!test
%! wc = 1:54;
%! [b, i] = triadic_block (wc, 3);
%! assert ({b, i}, {28:54, 28:54});
%! assert (triadic_block (wc, 2), 10:18);
%! assert (triadic_block (wc, 1), 4:6);
%! assert (triadic_block (wc, 1, "coarse"), 1:3);
%!test
%! ## The coarse part and the details of levels L+1 .. J are all that pyramid_decompose writes.
%! wc = pyramid_decompose (randn (1, 27), 1, 2);
%! used = false (1, 54);
%! [~, i] = triadic_block (wc, 1, "coarse");
%! used(i) = true;
%! for j = 2:3
%!   [~, i] = triadic_block (wc, j);
%!   used(i) = true;
%! endfor
%! assert (all (wc(! used) == 0));
%!error <requires a coefficient row of 2n values> triadic_block (1:20, 1)
%!error <requires a level from 1 to 2> triadic_block (1:18, 3)
%!error id=multiscale:triadic_block:nargin triadic_block ()
