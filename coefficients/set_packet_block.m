function table = set_packet_block (table, d, b, values)
% Replace one block of a wavelet packet or cosine packet table.
%
%   table = set_packet_block (table, d, b, values)
%
% The block is the one packet_block (table, d, b) reads: rows b*n/2^d+1 .. (b+1)*n/2^d of
% column d+1. values holds its n/2^d values (any shape, column-major order).
%
% Example:
%   h = orthonormal_filter ("daub4");
%   T = packet_decompose (randn (1, 64), 2, h);
%   B = zeros (size (T));
%   B = set_packet_block (B, 1, 0, packet_block (T, 1, 0));   % a basis: block (1, 0) ...
%   B = set_packet_block (B, 2, 2, packet_block (T, 2, 2));   % ... and blocks (2, 2), (2, 3)
%   B = set_packet_block (B, 2, 3, packet_block (T, 2, 3));
%   y = packet_reconstruct (B, h);
%
% See also: packet_block, best_basis, set_wavelet_block, packet_reconstruct.
  if (nargin ~= 4)
    error ('multiscale:set_packet_block:nargin', ...
           ['set_packet_block: wrong number of inputs (%d); the call is ' ...
            'table = set_packet_block (table, d, b, values)'], nargin);
  end
  [~, rows, column] = block_of ('set_packet_block', 'packet_block', table, d, b);
  index = rows + (column - 1) * size (table, 1);
  table = set_block_values ('set_packet_block', table, index, values, false);
end

%!assert (set_packet_block (zeros (4, 3), 2, 2, 7), [0 0 0; 0 0 0; 0 0 7; 0 0 0])
%!assert (set_packet_block (zeros (4, 2), 1, 1, [1 2]), [0 0; 0 0; 0 1; 0 2])
%!test
%! ## A basis written block by block rebuilds the signal.
%! h = orthonormal_filter ("daub6");
%! x = randn (1, 32);
%! T = packet_decompose (x, 2, h);
%! B = zeros (size (T));
%! for block = [1 0; 2 2; 2 3]'
%!   B = set_packet_block (B, block(1), block(2), packet_block (T, block(1), block(2)));
%! endfor
%! assert (packet_reconstruct (B, h), x, 1e-12);
%!error <requires 2 values for the block> set_packet_block (zeros (4, 2), 1, 1, 1:3)
%!error id=multiscale:set_packet_block:nargin set_packet_block ()
