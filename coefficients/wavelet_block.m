function [block, index] = wavelet_block (wc, j, part)
% One block of the wavelet coefficient layout of ortho_decompose and symmetric_decompose.
%
%   [block, index] = wavelet_block (wc, j)
%   [block, index] = wavelet_block (wc, L, "coarse")
%
% wc holds the coefficients of a signal of n = 2^J samples: a row or column of n values, or an
% n x k matrix with one signal per column. The layout, positions counted from 1:
%   1 .. 2^L             coarse block of level L
%   2^j+1 .. 2^(j+1)     details of level j, for j = L .. J-1 (the finest, j = J-1, is the
%                        second half)
% block holds the details of level j (0 <= j <= J-1) or, with "coarse", the first 2^L values
% (0 <= L <= J), in wc's orientation (rows of every column for a matrix); index holds their
% positions, so wc(index) = ... (wc(index, :) for a matrix) writes them back.
%
% Example:
%   wc = ortho_decompose (randn (1, 64), 3, orthonormal_filter ("daub4"));
%   [d5, index] = wavelet_block (wc, 5)       % index = 33:64, the finest details
%   coarse = wavelet_block (wc, 3, "coarse")  % wc(1:8)
%
% See also: set_wavelet_block, planar_block, packet_block, triadic_block, ortho_decompose.
  if (nargin < 2 || nargin > 3)
    error ('multiscale:wavelet_block:nargin', ...
           ['wavelet_block: wrong number of inputs (%d); the call is ' ...
            '[block, index] = wavelet_block (wc, j) or ' ...
            '[block, index] = wavelet_block (wc, L, "coarse")'], nargin);
  end
  if (nargin < 3)
    part = 'detail';
  end
  if (~ (isnumeric (wc) && ismatrix (wc)))
    error ('multiscale:wavelet_block:type', 'wavelet_block: requires a numeric coefficient array');
  end
  n = signal_length (wc);
  J = log2 (n);
  if (n < 1 || J ~= round (J))
    error ('multiscale:wavelet_block:length', ...
           'wavelet_block: requires a coefficient length n = 2^J');
  end
  switch (part)
    case 'detail'
      j = check_level ('wavelet_block', j, 0, J - 1);
      index = 2^j+1:2^(j+1);
    case 'coarse'
      j = check_level ('wavelet_block', j, 0, J);
      index = 1:2^j;
    otherwise
      error ('multiscale:wavelet_block:option', ...
             'wavelet_block: the third argument must be "coarse"');
  end
  if (isvector (wc))
    block = wc(index);
  else
    block = wc(index, :);
  end
end

% The signal length of a coefficient array: a row is one signal, otherwise each column is.
function n = signal_length (wc)
  if (size (wc, 1) == 1)
    n = size (wc, 2);
  else
    n = size (wc, 1);
  end
end

%!test
%! wc = 1:16;
%! [b, i] = wavelet_block (wc, 3);
%! assert ({b, i}, {9:16, 9:16});
%! assert (wavelet_block (wc, 0), 2);
%! assert (wavelet_block (wc, 1), [3 4]);
%! assert (wavelet_block (wc', 2), (5:8)');
%! assert (wavelet_block (wc, 2, "coarse"), 1:4);
%! assert (wavelet_block (wc, 4, "coarse"), wc);
%! assert (wavelet_block (wc, 0, "coarse"), 1);
%!test
%! ## A matrix holds one signal per column, as ortho_decompose gives it.
%! wc = reshape (1:16, 8, 2);
%! assert (wavelet_block (wc, 2), [5 13; 6 14; 7 15; 8 16]);
%! assert (wavelet_block (wc, 1, "coarse"), [1 9; 2 10]);
%!test
%! ## The blocks of levels L .. J-1 and the coarse block of level L tile the coefficients once.
%! wc = ortho_decompose (randn (1, 32), 2, orthonormal_filter ("daub4"));
%! [~, all] = wavelet_block (wc, 2, "coarse");
%! for j = 2:4
%!   [~, i] = wavelet_block (wc, j);
%!   all = [all, i];
%! endfor
%! assert (sort (all), 1:32);
%!error <requires a coefficient length> wavelet_block (1:6, 1)
%!error <requires a level from 0 to 3> wavelet_block (1:16, 4)
%!error <requires a level from 0 to 4> wavelet_block (1:16, 5, "coarse")
%!error <requires a level from 0 to 3> wavelet_block (1:16, 1.5)
%!error <must be "coarse"> wavelet_block (1:16, 1, "fine")
%!error id=multiscale:wavelet_block:nargin wavelet_block ()
