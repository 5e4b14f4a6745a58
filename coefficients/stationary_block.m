function [block, rows, column, shift] = stationary_block (table, l, b)
% One block of a translation-invariant table of stationary_decompose, by stage and block number.
%
%   [block, rows, column, shift] = stationary_block (table, l, b)
%
% table is the n x (D+1) table of stationary_decompose (n = 2^J, D = J - L stages). Stage l
% (l = 1 .. D) has its details in column l+1, in 2^l blocks of n/2^l rows; l = 0 stands for the
% coarse column 1, in 2^D blocks of n/2^D rows. Block b (b = 0 .. 2^l-1, or 0 .. 2^D-1 for the
% coarse column) occupies rows b*n/2^k+1 .. (b+1)*n/2^k of that column (k = l, or D for the
% coarse column): block = table(rows, column). It holds what ortho_decompose gives, at that
% stage, for the signal circularly shifted right by shift samples, where shift is b with its k
% binary digits reversed: circshift (x, shift). table(rows, column) = ... writes it back.
%
% Example:
%   h = orthonormal_filter ("daub4");
%   x = randn (1, 32);
%   T = stationary_decompose (x, 2, h);              % D = 3 stages
%   [d, rows, column, shift] = stationary_block (T, 2, 1)   % rows 9:16 of column 3, shift 2
%   wc = ortho_decompose (circshift (x, shift), 2, h);
%   % d equals the level-3 details of wc, wc(9:16)
%
% See also: set_stationary_block, packet_block, wavelet_block, stationary_decompose.
  if (nargin ~= 3)
    error ('multiscale:stationary_block:nargin', ...
           ['stationary_block: wrong number of inputs (%d); the call is ' ...
            '[block, rows, column, shift] = stationary_block (table, l, b)'], nargin);
  end
  if (~ (isnumeric (table) && ismatrix (table)))
    error ('multiscale:stationary_block:type', 'stationary_block: requires a numeric table');
  end
  n = size (table, 1);
  J = log2 (n);
  D = size (table, 2) - 1;
  if (n < 1 || J ~= round (J) || D < 0 || D > J)
    error ('multiscale:stationary_block:length', ...
           'stationary_block: requires a table of n = 2^J rows and D+1 columns, 0 <= D <= J');
  end
  l = check_level ('stationary_block', l, 0, D);
  k = l;
  if (l == 0)
    k = D;
  end
  if (~ isnumeric (b))
    error ('multiscale:stationary_block:type', 'stationary_block: requires a numeric block number');
  end
  if (~ (isscalar (b) && isreal (b) && b == round (b) && b >= 0 && b < 2^k))
    error ('multiscale:stationary_block:block', ...
           'stationary_block: requires a block from 0 to %d', 2^k - 1);
  end
  b = double (b);
  w = n / 2^k;
  rows = b*w+1:(b+1)*w;
  column = l + 1;
  block = table(rows, column);
  shift = 0;
  for digit = 1:k
    shift = 2 * shift + bitand (bitshift (b, -(digit - 1)), 1);
  end
end

%!test
%! ## Every block is the ordinary transform of the signal shifted by its reversed block number.
%! h = orthonormal_filter ("daub4");
%! randn ("seed", 4);
%! x = randn (1, 32);
%! L = 2;
%! T = stationary_decompose (x, L, h);
%! for l = 1:3
%!   j = 5 - l;                                   % the level of stage l
%!   for b = 0:2^l-1
%!     [d, rows, column, shift] = stationary_block (T, l, b);
%!     wc = ortho_decompose (circshift (x, shift), j, h);
%!     assert (d', wc(2^j+1:2^(j+1)), 1e-12);
%!     assert (column, l + 1);
%!   endfor
%! endfor
%! for b = 0:7
%!   [c, ~, column, shift] = stationary_block (T, 0, b);
%!   wc = ortho_decompose (circshift (x, shift), L, h);
%!   assert (c', wc(1:4), 1e-12);
%!   assert (column, 1);
%! endfor
%!test
%! [~, rows, column, shift] = stationary_block (zeros (16, 4), 3, 6);
%! assert ({rows, column, shift}, {13:14, 4, 3});
%! [~, rows, ~, shift] = stationary_block (zeros (16, 4), 0, 1);
%! assert ({rows, shift}, {3:4, 4});
%!error <requires a level from 0 to 2> stationary_block (zeros (8, 3), 3, 0)
%!error <requires a block from 0 to 3> stationary_block (zeros (8, 3), 2, 4)
%!error <requires a table of n = 2\^J rows> stationary_block (zeros (4, 4), 0, 0)
