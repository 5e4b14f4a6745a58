function [block, rows, cols] = planar_block (wc, j, part)
% One block of the two-dimensional wavelet coefficient layout of planar_decompose.
%
%   [block, rows, cols] = planar_block (wc, j, part)
%
% wc is the n x n coefficient image of planar_decompose (n = 2^J). With s = 2^j, positions
% counted from 1, the layout holds
%   "coarse"   rows 1 .. s,      columns 1 .. s        the coarse image of level j = L
%   "columns"  rows s+1 .. 2s,   columns 1 .. s        level j, high-pass down the columns
%   "rows"     rows 1 .. s,      columns s+1 .. 2s     level j, high-pass along the rows
%   "both"     rows s+1 .. 2s,   columns s+1 .. 2s     level j, high-pass both ways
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
  n = size (wc, 1);
  J = log2 (n);
  if (~ isnumeric (wc))
    error ('multiscale:planar_block:type', 'planar_block: requires a numeric coefficient array');
  end
  if (~ ismatrix (wc) || n < 1 || n ~= size (wc, 2) || J ~= round (J))
    error ('multiscale:planar_block:length', ...
           'planar_block: requires a square n x n array, n = 2^J');
  end
  parts = {'coarse', 'columns', 'rows', 'both'};
  if (~ (ischar (part) && any (strcmp (part, parts))))
    error ('multiscale:planar_block:option', ...
           'planar_block: part must be "coarse", "columns", "rows" or "both"');
  end
  j = check_level ('planar_block', j, 0, J - ~ strcmp (part, 'coarse'));
  s = 2^j;
  low = 1:s;
  high = s+1:2*s;
  switch (part)
    case 'coarse'
      rows = low; cols = low;
    case 'columns'
      rows = high; cols = low;
    case 'rows'
      rows = low; cols = high;
    case 'both'
      rows = high; cols = high;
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
%!error <requires a square n x n array> planar_block (zeros (4, 8), 1, "both")
%!error <part must be> planar_block (zeros (4), 1, "diagonal")
%!error <requires a level from 0 to 1> planar_block (zeros (4), 2, "both")
%!error id=multiscale:planar_block:nargin planar_block ()
