function wc = set_planar_block (wc, j, part, values)
% Replace one block of the two-dimensional wavelet coefficient layout of planar_decompose.
%
%   wc = set_planar_block (wc, j, part, values)
%
% The block is the one planar_block (wc, j, part) reads (part "coarse", "columns", "rows" or
% "both"); values holds as many values as the block (2^j x 2^j for a square image; any shape,
% column-major order).
%
% Example:
%   h = orthonormal_filter ("daub4");
%   wc = planar_decompose (rand (32), 2, h);
%   wc = set_planar_block (wc, 4, "both", zeros (16));   % drop the finest diagonal details
%   image = planar_reconstruct (wc, 2, h);
%
% See also: planar_block, set_wavelet_block, planar_reconstruct.
  if (nargin ~= 4)
    error ('multiscale:set_planar_block:nargin', ...
           ['set_planar_block: wrong number of inputs (%d); the call is ' ...
            'wc = set_planar_block (wc, j, part, values)'], nargin);
  end
  [~, rows, cols] = block_of ('set_planar_block', 'planar_block', wc, j, part);
  [r, c] = ndgrid (rows, cols);
  wc = set_block_values ('set_planar_block', wc, sub2ind (size (wc), r(:), c(:)), values, false);
end

%!assert (set_planar_block (zeros (4), 1, "rows", [1 3; 2 4]), [0 0 1 3; 0 0 2 4; 0 0 0 0; 0 0 0 0])
%!assert (set_planar_block (zeros (2), 0, "both", 5), [0 0; 0 5])
%!error <requires 4 values for the block> set_planar_block (zeros (4), 1, "rows", 1:3)
%!error id=multiscale:set_planar_block:nargin set_planar_block ()
