function wc = set_wavelet_block (wc, j, values, part)
% Replace one block of the wavelet coefficient layout of ortho_decompose.
%
%   wc = set_wavelet_block (wc, j, values)
%   wc = set_wavelet_block (wc, L, values, "coarse")
%
% The block is the one wavelet_block (wc, j) or wavelet_block (wc, L, "coarse") reads: the
% details of level j at positions 2^j+1 .. 2^(j+1), or the coarse block 1 .. 2^L. values holds as
% many elements as the block (for a matrix of signals, 2^j rows by its columns; a scalar is not
% expanded) and is taken in column-major order.
%
% Example:
%   h = orthonormal_filter ("daub4");
%   wc = ortho_decompose (randn (1, 64), 3, h);
%   wc = set_wavelet_block (wc, 5, zeros (1, 32));   % drop the finest details
%   y = ortho_reconstruct (wc, 3, h);
%
% See also: wavelet_block, set_packet_block, set_planar_block, set_triadic_block.
  if (nargin < 3 || nargin > 4)
    error ('multiscale:set_wavelet_block:nargin', ...
           ['set_wavelet_block: wrong number of inputs (%d); the call is ' ...
            'wc = set_wavelet_block (wc, j, values) or ' ...
            'wc = set_wavelet_block (wc, L, values, "coarse")'], nargin);
  end
  if (nargin < 4)
    part = 'detail';
  end
  [~, index] = block_of ('set_wavelet_block', 'wavelet_block', wc, j, part);
  wc = set_block_values ('set_wavelet_block', wc, index, values, ~ isvector (wc));
end

%!assert (set_wavelet_block (1:8, 2, [0 0 0 0]), [1:4, 0 0 0 0])
%!assert (set_wavelet_block ((1:8)', 1, [7 9]), [1 2 7 9 5:8]')
%!assert (set_wavelet_block (1:8, 1, [5 6], "coarse"), [5 6 3:8])
%!assert (set_wavelet_block (reshape (1:8, 4, 2), 1, [0 0; 1 1]), [1 5; 2 6; 0 0; 1 1])
%!error <requires 4 values for the block> set_wavelet_block (1:8, 2, 0)
%!error <requires a level from 0 to 2> set_wavelet_block (1:8, 3, 1:8)
%!error id=multiscale:set_wavelet_block:nargin set_wavelet_block ()
%!test
%! % The shared checks name the function called in the identifier, not themselves.
%! cases = {@() set_wavelet_block (1:8, 2, 0), "set_wavelet_block:block";
%!          @() set_wavelet_block (1:8, 3, 1:8), "set_wavelet_block:level";
%!          @() set_triadic_block (1:18, 5, 1), "set_triadic_block:level";
%!          @() set_planar_block (ones (4), 0, "any", 1), "set_planar_block:option";
%!          @() set_packet_block (ones (8, 2), 1, 5, 1), "set_packet_block:block";
%!          @() wavelet_block (1:8, 5), "wavelet_block:level";
%!          @() set_packet_block (ones (8, 2), 1, 0, 1:3), "set_packet_block:block"};
%! for k = 1:rows (cases)
%!   err = struct ("identifier", "");
%!   try
%!     cases{k, 1} ();
%!   catch err
%!   end_try_catch
%!   assert (err.identifier, ["multiscale:" cases{k, 2}]);
%!   assert (strncmp (err.message, [strtok(cases{k, 2}, ":") ": "], numel (strtok (cases{k, 2}, ":")) + 2), err.message);
%! endfor
