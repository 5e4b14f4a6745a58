function [block, rows, cols] = planar_block (wc, j, part)
% One block of the two-dimensional wavelet coefficient layout of planar_decompose.
%
%   [block, rows, cols] = planar_block (wc, j, part)
%
% wc is the coefficient image of planar_decompose, 2^a x 2^b (J = min (a, b); a = b = J for a
% square image). With r = 2^(a-J+j) and c = 2^(b-J+j) (r = c = 2^j for a square image),
% positions counted from 1, the layout holds
%   "coarse"   rows 1 .. r,      columns 1 .. c        the coarse image of level j = L
%   "columns"  rows r+1 .. 2r,   columns 1 .. c        level j, high-pass down the columns
%   "rows"     rows 1 .. r,      columns c+1 .. 2c     level j, high-pass along the rows
%   "both"     rows r+1 .. 2r,   columns c+1 .. 2c     level j, high-pass both ways
% for the detail levels j = L .. J-1 (0 <= j <= J-1), and the coarse block for 0 <= j <= J.
% block = wc(rows, cols); wc(rows, cols) = ... writes it back.
%
% Example:
%   wc = planar_decompose (rand (32), 2, orthonormal_filter ("daub4"));
%   [d, rows, cols] = planar_block (wc, 4, "both")   % rows and columns 17:32
%
% See also: set_planar_block, wavelet_block, planar_decompose.
  if (nargin ~= 3)
    error ('multiscale:planar_block:nargin', ...
           ['planar_block: wrong number of inputs (%d); the call is ' ...
            '[block, rows, cols] = planar_block (wc, j, part)'], nargin);
  end
  a = log2 (size (wc, 1));
  b = log2 (size (wc, 2));
  if (~ isnumeric (wc))
    error ('multiscale:planar_block:type', 'planar_block: requires a numeric coefficient array');
  end
  if (~ ismatrix (wc) || isempty (wc) || a ~= round (a) || b ~= round (b))
    error ('multiscale:planar_block:length', ...
           'planar_block: requires a 2^a x 2^b array (square n x n, n = 2^J, or rectangular)');
  end
  J = min (a, b);
  parts = {'coarse', 'columns', 'rows', 'both'};
  if (~ (ischar (part) && any (strcmp (part, parts))))
    error ('multiscale:planar_block:option', ...
           'planar_block: part must be "coarse", "columns", "rows" or "both"');
  end
  j = check_level ('planar_block', j, 0, J - ~ strcmp (part, 'coarse'));
  r = 2^(a - J + j);
  c = 2^(b - J + j);
  rows = 1:r;
  cols = 1:c;
  if (any (strcmp (part, {'columns', 'both'})))
    rows = rows + r;
  end
  if (any (strcmp (part, {'rows', 'both'})))
    cols = cols + c;
  end
  block = wc(rows, cols);
end

%!test
%! wc = reshape (1:16, 4, 4);
%! [b, r, c] = planar_block (wc, 1, "columns");
%! assert ({b, r, c}, {[3 7; 4 8], 3:4, 1:2});
%! assert (planar_block (wc, 1, "rows"), [9 13; 10 14]);
%! assert (planar_block (wc, 1, "both"), [11 15; 12 16]);
%! assert (planar_block (wc, 0, "columns"), 2);
%! assert (planar_block (wc, 1, "coarse"), [1 5; 2 6]);
%! assert (planar_block (wc, 2, "coarse"), wc);
%!test
%! ## A smooth periodic image keeps almost all its energy in the coarse block.
%! [x, y] = meshgrid ((0:63) / 64);
%! wc = planar_decompose (cos (2 * pi * (x + y)), 3, orthonormal_filter ("daub8"));
%! assert (sumsq (planar_block (wc, 3, "coarse")(:)) > 0.99 * sumsq (wc(:)));
%!test
%! ## A 2^a x 2^b image: the blocks of a level are r x c with the sides' ratio.
%! wc = reshape (1:32, 4, 8);
%! [b, r, c] = planar_block (wc, 1, "both");
%! assert ({r, c}, {3:4, 5:8});
%! [~, r, c] = planar_block (wc, 0, "columns");
%! assert ({r, c}, {2, 1:2});
%! assert (planar_block (wc, 2, "coarse"), wc);
%! x = rand (8, 32);
%! h = orthonormal_filter ("daub4");
%! wc = set_planar_block (planar_decompose (x, 1, h), 2, "rows", zeros (4, 16));
%! assert (planar_block (wc, 2, "rows"), zeros (4, 16));
%!error <requires a 2\^a x 2\^b array> planar_block (zeros (4, 6), 1, "both")
%!error <part must be> planar_block (zeros (4), 1, "diagonal")
%!error <requires a level from 0 to 1> planar_block (zeros (4), 2, "both")
%!error id=multiscale:planar_block:nargin planar_block ()
