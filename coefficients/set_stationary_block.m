function table = set_stationary_block (table, l, b, values)
% Replace one block of a translation-invariant table of stationary_decompose.
%
%   table = set_stationary_block (table, l, b, values)
%
% The block is the one stationary_block (table, l, b) reads: block b of the details of stage l
% (column l+1), or of the coarse column 1 for l = 0. values holds its values (any shape,
% column-major order).
%
% Example:
%   h = orthonormal_filter ("daub4");
%   T = stationary_decompose (randn (1, 32), 2, h);
%   T = set_stationary_block (T, 1, 1, zeros (16, 1));  % drop the finest details of one shift
%   y = stationary_reconstruct (T, h);
%
% See also: stationary_block, set_packet_block, stationary_reconstruct.
  if (nargin ~= 4)
    error ('multiscale:set_stationary_block:nargin', ...
           ['set_stationary_block: wrong number of inputs (%d); the call is ' ...
            'table = set_stationary_block (table, l, b, values)'], nargin);
  end
  [~, rows, column] = block_of ('set_stationary_block', 'stationary_block', table, l, b);
  index = rows + (column - 1) * size (table, 1);
  table = set_block_values ('set_stationary_block', table, index, values, false);
end

%!assert (set_stationary_block (zeros (4, 2), 1, 1, [1 2]), [0 0; 0 0; 0 1; 0 2])
%!assert (set_stationary_block (zeros (4, 3), 0, 3, 5), [0 0 0; 0 0 0; 0 0 0; 5 0 0])
%!error <requires 2 values for the block> set_stationary_block (zeros (4, 2), 1, 0, 1:3)
%!error <set_stationary_block: requires a level from 0 to 1> set_stationary_block (zeros (4, 2), 2, 0, 1)
