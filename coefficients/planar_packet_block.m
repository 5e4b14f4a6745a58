function [block, rows, cols] = planar_packet_block (table, d, i, j)
% One subband of a two-dimensional wavelet packet table, by level, block row and block column.
%
%   [block, rows, cols] = planar_packet_block (table, d, i, j)
%
% table is an n x n*(D+1) table of planar_packet_decompose (n = 2^J): the plane of level d
% (d = 0 .. D) at columns d*n+1 .. (d+1)*n holds 4^d subbands of side s = n/2^d, and subband
% (i, j) (i, j = 0 .. 2^d-1, numbered as best_basis lists them) occupies rows i*s+1 .. (i+1)*s
% and columns d*n + (j*s+1 .. (j+1)*s). Its children are subbands (2i+a, 2j+b), a, b in {0, 1},
% of level d+1, on the same rows and columns of the next plane. block is table(rows, cols), an
% s x s matrix; table(rows, cols) = ... writes it back.
%
% A rectangle's table, R x C x (D+1) (R = 2^a, C = 2^b, D <= min (a, b); a square
% n x n x (D+1) array reads the same way), holds plane d in page d+1 and subbands of
% R/2^d x C/2^d: rows i*R/2^d+1 .. (i+1)*R/2^d and cols d*C + (j*C/2^d+1 .. (j+1)*C/2^d),
% the columns counted through the pages as table(rows, cols) reads them (column d*C + k is
% column k of page d+1).
%
% Example:
%   T = planar_packet_decompose (rand (16), 2, orthonormal_filter ('daub4'));
%   [block, rows, cols] = planar_packet_block (T, 2, 1, 3)   % rows 5:8, columns 45:48
%
% See also: set_planar_packet_block, best_basis, packet_block, planar_block,
% planar_packet_decompose.
  if (nargin ~= 4)
    error ('multiscale:planar_packet_block:nargin', ...
           ['planar_packet_block: wrong number of inputs (%d); the call is ' ...
            '[block, rows, cols] = planar_packet_block (table, d, i, j)'], nargin);
  end
  if (~ (isnumeric (table) && ndims (table) <= 3))
    error ('multiscale:planar_packet_block:type', 'planar_packet_block: requires a numeric table');
  end
  R = size (table, 1);
  if (ndims (table) == 3)
    C = size (table, 2);
    planes = size (table, 3);
  else
    C = R;
    planes = size (table, 2) / max (R, 1);
  end
  J = min (log2 (R), log2 (C));
  if (ndims (table) == 3)
    if (R < 1 || C < 1 || log2 (R) ~= round (log2 (R)) || log2 (C) ~= round (log2 (C)))
      error ('multiscale:planar_packet_block:length', ...
             'planar_packet_block: requires a table of R x C x (D+1) with R and C powers of two');
    end
  elseif (R < 1 || J ~= round (J) || size (table, 2) < R || mod (size (table, 2), R) ~= 0)
    error ('multiscale:planar_packet_block:length', ...
           'planar_packet_block: requires a table of n = 2^J rows and n*(D+1) columns');
  end
  d = check_level ('planar_packet_block', d, 0, min (J, planes - 1));
  i = block_number (i, d, 'row');
  j = block_number (j, d, 'column');
  sr = R / 2^d;
  sc = C / 2^d;
  rows = i*sr+1:(i+1)*sr;
  cols = d*C + (j*sc+1:(j+1)*sc);
  block = table(rows, cols);
end

% The block row or column b of level d as a double, or an error.
function b = block_number (b, d, what)
  if (~ isnumeric (b))
    error ('multiscale:planar_packet_block:type', ...
           'planar_packet_block: requires a numeric block %s', what);
  end
  if (~ (isscalar (b) && isreal (b) && b == round (b) && b >= 0 && b < 2^d))
    error ('multiscale:planar_packet_block:block', ...
           'planar_packet_block: requires a block %s from 0 to %d at level %d', what, ...
           2^d - 1, d);
  end
  b = double (b);
end

%!test
%! T = reshape (1:4*12, 4, 12);
%! [block, rows, cols] = planar_packet_block (T, 1, 1, 0);
%! assert ({block, rows, cols}, {T(3:4, 5:6), 3:4, 5:6});
%! assert (planar_packet_block (T, 0, 0, 0), T(:, 1:4));
%! assert (planar_packet_block (T, 2, 3, 2), T(4, 11));
%! [~, rows, cols] = planar_packet_block (T, int8 (2), int8 (0), int16 (3));
%! assert ({rows, cols, class(rows)}, {1, 12, 'double'});
%!test
%! % The subbands best_basis lists tile the image once.
%! T = planar_packet_decompose (reshape (sin (1:256), 16, 16), 3, orthonormal_filter ('daub4'));
%! [~, B] = best_basis (T, 'entropy');
%! covered = zeros (16);
%! for k = 1:rows (B)
%!   [~, r, c] = planar_packet_block (T, B(k, 1), B(k, 2), B(k, 3));
%!   covered(r, c - 16 * B(k, 1)) += 1;
%! end
%! assert (covered, ones (16));
%!error <requires a level from 0 to 2> planar_packet_block (zeros (4, 12), 3, 0, 0)
%!error <requires a block row from 0 to 3 at level 2> planar_packet_block (zeros (4, 12), 2, 4, 0)
%!error <requires a block column from 0 to 1 at level 1> planar_packet_block (zeros (4, 12), 1, 0, 2)
%!error <requires a table of n = 2\^J rows> planar_packet_block (zeros (4, 6), 0, 0, 0)
%!error <requires a table of n = 2\^J rows> planar_packet_block (zeros (6, 6), 0, 0, 0)
%!error id=multiscale:planar_packet_block:type planar_packet_block (zeros (4, 8), 1, '0', 0)
%!error id=multiscale:planar_packet_block:nargin planar_packet_block ()
%!test
%! % A rectangle's table: subbands of R/2^d x C/2^d in page d+1, columns counted through the
%! % pages; a square table as an n x n x (D+1) array reads as its matrix form.
%! T = reshape (1:4*8*3, 4, 8, 3);
%! [block, rows, cols] = planar_packet_block (T, 1, 1, 0);
%! assert ({block, rows, cols}, {T(3:4, 1:4, 2), 3:4, 9:12});
%! assert (planar_packet_block (T, 2, 3, 3), T(4, 7:8, 3));
%! S = reshape (1:4*12, 4, 12);
%! assert (planar_packet_block (reshape (S, 4, 4, 3), 1, 1, 0), planar_packet_block (S, 1, 1, 0));
%!test
%! % The subbands best_basis lists for a rectangle tile it once.
%! T = planar_packet_decompose (reshape (sin (1:512), 8, 64), 3, orthonormal_filter ('daub4'));
%! [~, B] = best_basis (T, 'entropy');
%! covered = zeros (8, 64);
%! for k = 1:rows (B)
%!   [~, r, c] = planar_packet_block (T, B(k, 1), B(k, 2), B(k, 3));
%!   covered(r, c - 64 * B(k, 1)) += 1;
%! end
%! assert (covered, ones (8, 64));
%!error <requires a level from 0 to 1> planar_packet_block (zeros (2, 8, 3), 2, 0, 0)
%!error <R x C x \(D\+1\) with R and C powers of two> planar_packet_block (zeros (4, 6, 2), 0, 0, 0)
