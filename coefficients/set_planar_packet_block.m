function table = set_planar_packet_block (table, d, i, j, values)
% Replace one subband of a two-dimensional wavelet packet table.
%
%   table = set_planar_packet_block (table, d, i, j, values)
%
% The subband is the one planar_packet_block (table, d, i, j) reads: rows i*s+1 .. (i+1)*s and
% columns d*n + (j*s+1 .. (j+1)*s), s = n/2^d. values holds its s^2 values (any shape,
% column-major order). A rectangle's R x C x (D+1) table takes its R/2^d x C/2^d subbands the
% same way (see planar_packet_block) and keeps its shape.
%
% Example (a basis: the level-1 subbands, the top-left one split again):
%   h = orthonormal_filter ('daub4');
%   T = planar_packet_decompose (rand (16), 2, h);
%   B = zeros (size (T));
%   for q = [1 0 1; 1 1 0; 1 1 1; 2 0 0; 2 0 1; 2 1 0; 2 1 1]'
%     B = set_planar_packet_block (B, q(1), q(2), q(3), planar_packet_block (T, q(1), q(2), q(3)));
%   end
%   x = planar_packet_reconstruct (B, h);
%
% See also: planar_packet_block, best_basis, set_packet_block, planar_packet_reconstruct.
  if (nargin ~= 5)
    error ('multiscale:set_planar_packet_block:nargin', ...
           ['set_planar_packet_block: wrong number of inputs (%d); the call is ' ...
            'table = set_planar_packet_block (table, d, i, j, values)'], nargin);
  end
  [~, rows, cols] = block_of ('set_planar_packet_block', 'planar_packet_block', table, d, i, j);
  [r, c] = ndgrid (rows, cols);
  index = r(:) + (c(:) - 1) * size (table, 1);
  table = set_block_values ('set_planar_packet_block', table, index, values, false);
end

%!assert (set_planar_packet_block (zeros (2, 4), 1, 1, 0, 7), [0 0 0 0; 0 0 7 0])
%!assert (set_planar_packet_block (zeros (2, 4), 0, 0, 0, 1:4), [1 3 0 0; 2 4 0 0])
%!test
%! % A basis written subband by subband rebuilds the image, a square one (whose table is a
%! % matrix) and a rectangle (whose table has a page a plane).
%! % Each row: the filter, the image's size, the step of its cosine, the table's size.
%! cases = {'daub6', [16 16], 7, [16 48];
%!          'daub4', [32 16], 5, [32 16 3]};
%! for k = 1:size (cases, 1)
%!   h = orthonormal_filter (cases{k, 1});
%!   x = reshape (cos ((1:prod (cases{k, 2})) / cases{k, 3}), cases{k, 2});
%!   T = planar_packet_decompose (x, 2, h);
%!   B = zeros (size (T));
%!   for q = [1 0 1; 1 1 0; 1 1 1; 2 0 0; 2 0 1; 2 1 0; 2 1 1]'
%!     b = planar_packet_block (T, q(1), q(2), q(3));
%!     B = set_planar_packet_block (B, q(1), q(2), q(3), b);
%!   end
%!   assert (size (B), cases{k, 4});
%!   assert (planar_packet_reconstruct (B, h), x, 1e-12);
%! end
%!error <requires 4 values for the block> set_planar_packet_block (zeros (4, 8), 1, 1, 1, 1:3)
%!error <set_planar_packet_block: requires a block row> set_planar_packet_block (zeros (4, 8), 1, 2, 0, 0)
%!error id=multiscale:set_planar_packet_block:nargin set_planar_packet_block ()
