function wc = set_triadic_block (wc, j, values, part)
% Replace one block of the triadic pyramid layout of pyramid_decompose.
%
%   wc = set_triadic_block (wc, j, values)
%   wc = set_triadic_block (wc, L, values, "coarse")
%
% The block is the one triadic_block (wc, j) or triadic_block (wc, L, "coarse") reads: the
% details of level j at positions 3^j+1 .. 2*3^j, or the coarse part 1 .. 3^L. values holds as
% many elements as the block.
%
% Example:
%   wc = pyramid_decompose (randn (1, 81), 2, 2);
%   wc = set_triadic_block (wc, 4, zeros (1, 81));   % drop the finest details
%   y = pyramid_reconstruct (wc, 2, 2);
%
% See also: triadic_block, set_wavelet_block, pyramid_reconstruct.
  if (nargin < 3 || nargin > 4)
    error ('multiscale:set_triadic_block:nargin', ...
           ['set_triadic_block: wrong number of inputs (%d); the call is ' ...
            'wc = set_triadic_block (wc, j, values) or ' ...
            'wc = set_triadic_block (wc, L, values, "coarse")'], nargin);
  end
  if (nargin < 4)
    part = 'detail';
  end
  [~, index] = block_of ('set_triadic_block', 'triadic_block', wc, j, part);
  wc = set_block_values ('set_triadic_block', wc, index, values, false);
end

%!assert (set_triadic_block (1:18, 2, zeros (1, 9)), [1:9, zeros(1, 9)])
%!assert (set_triadic_block (1:18, 1, [0 0 0], "coarse"), [0 0 0 4:18])
%!error <requires 3 values for the block> set_triadic_block (1:18, 1, [1 2])
%!error id=multiscale:set_triadic_block:nargin set_triadic_block ()
