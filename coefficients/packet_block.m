function [block, rows, column] = packet_block (table, d, b)
% One block of a wavelet packet or cosine packet table, by level and block number.
%
%   [block, rows, column] = packet_block (table, d, b)
%
% table is an n x (D+1) table of packet_decompose or cospacket_decompose (n = 2^J): column d+1
% holds level d (d = 0 .. D) in 2^d blocks of n/2^d rows, and block b (b = 0 .. 2^d-1, numbered
% as best_basis lists them) occupies rows b*n/2^d+1 .. (b+1)*n/2^d. Its children are blocks 2b
% and 2b+1 of level d+1, on the same rows. block is that column of table(rows, column);
% table(rows, column) = ... writes it back. stationary_block reads the blocks of a
% translation-invariant table.
%
% Example:
%   T = packet_decompose (randn (1, 64), 3, orthonormal_filter ("daub4"));
%   [block, rows, column] = packet_block (T, 2, 3)   % rows 49:64 of column 3
%
% See also: set_packet_block, best_basis, stationary_block, wavelet_block, packet_decompose,
% cospacket_decompose.
  if (nargin ~= 3)
    error ('multiscale:packet_block:nargin', ...
           ['packet_block: wrong number of inputs (%d); the call is ' ...
            '[block, rows, column] = packet_block (table, d, b)'], nargin);
  end
  if (~ (isnumeric (table) && ismatrix (table)))
    error ('multiscale:packet_block:type', 'packet_block: requires a numeric table');
  end
  n = size (table, 1);
  J = log2 (n);
  if (n < 1 || J ~= round (J) || size (table, 2) < 1)
    error ('multiscale:packet_block:length', ...
           'packet_block: requires a table of n = 2^J rows and D+1 columns');
  end
  d = check_level ('packet_block', d, 0, min (J, size (table, 2) - 1));
  if (~ isnumeric (b))
    error ('multiscale:packet_block:type', 'packet_block: requires a numeric block number');
  end
  if (~ (isscalar (b) && isreal (b) && b == round (b) && b >= 0 && b < 2^d))
    error ('multiscale:packet_block:block', ...
           'packet_block: requires a block from 0 to %d at level %d', 2^d - 1, d);
  end
  b = double (b);
  w = n / 2^d;
  rows = b*w+1:(b+1)*w;
  column = d + 1;
  block = table(rows, column);
end

%!test
%! T = reshape (1:32, 8, 4);
%! [block, rows, column] = packet_block (T, 2, 3);
%! assert ({block, rows, column}, {[23; 24], 7:8, 3});
%! assert (packet_block (T, 0, 0), (1:8)');
%! assert (packet_block (T, 3, 5), 30);
%! assert (packet_block (T, 1, 1), (13:16)');
%!test
%! ## The blocks best_basis lists tile the rows once.
%! T = packet_decompose (randn (1, 64), 4, orthonormal_filter ("daub4"));
%! [~, B] = best_basis (T, "entropy");
%! covered = zeros (64, 1);
%! for k = 1:rows (B)
%!   [~, r] = packet_block (T, B(k, 1), B(k, 2));
%!   covered(r) += 1;
%! endfor
%! assert (covered, ones (64, 1));
%!error <requires a level from 0 to 2> packet_block (zeros (8, 3), 3, 0)
%!error <requires a block from 0 to 3 at level 2> packet_block (zeros (8, 3), 2, 4)
%!error <requires a table of n = 2\^J rows> packet_block (zeros (6, 3), 0, 0)
%!error <requires a table of n = 2\^J rows> packet_block (zeros (8, 0), 0, 0)
%!test
%! % Integer levels and blocks give double positions; text is refused by type, not read as the
%! % numbers of its characters.
%! [~, r, column] = packet_block (zeros (8, 4), int8 (2), int8 (3));
%! assert ({r, column, class(r), class(column)}, {7:8, 3, "double", "double"});
%! [~, r, ~, shift] = stationary_block (zeros (16, 4), int8 (3), int16 (6));
%! assert ({r, shift, class(r), class(shift)}, {13:14, 3, "double", "double"});
%! cases = {@() packet_block (zeros (8, 4), "1", 0), "packet_block";
%!          @() packet_block (zeros (8, 4), 1, "0"), "packet_block";
%!          @() stationary_block (zeros (8, 3), 1, "0"), "stationary_block";
%!          @() wavelet_block (1:8, "1"), "wavelet_block";
%!          @() planar_block ("abcd", 1, "both"), "planar_block";
%!          @() triadic_block ("abcdef", 1), "triadic_block";
%!          @() set_wavelet_block (1:8, {1}, 0), "set_wavelet_block"};
%! for k = 1:rows (cases)
%!   err = struct ("identifier", "");
%!   try
%!     cases{k, 1} ();
%!   catch err
%!   end
%!   assert (err.identifier, ["multiscale:" cases{k, 2} ":type"]);
%! endfor
%!error id=multiscale:packet_block:nargin packet_block ()
