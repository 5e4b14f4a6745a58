function x = packet_reconstruct (B, h)
% Signal of length 2^J from a wavelet packet table holding one basis (zeros elsewhere).
%
%   x = packet_reconstruct (B, h)
%
%   Synthesizes every column of the table back to level 0 and adds the results:
%   deeper levels are merged into the level above, block by block, with the
%   periodized orthogonal synthesis stage, in the block order packet_decompose
%   uses. Keep the blocks of one basis (a set of blocks that covers every row
%   once) and zero the rest, and the signal comes back.
%
%   Inputs
%     B   an n x (D + 1) table in the layout of packet_decompose: n = rows(B), a
%         power of two 2^J, D = columns(B) - 1 with 0 <= D <= J.
%     h   the orthonormal low-pass filter the analysis used.
%
%   Output
%     x   1 x n, always a row. A complete table (every column filled) gives
%         (D + 1) times the signal.
%
%   Called as a statement, without an output, it returns its result in ans.
%
%   Errors
%     A rejected call raises an error with the identifier
%     multiscale:packet_reconstruct:<reason> (err.identifier in a catch block),
%     <reason> being one of nargin, nargout, type, level, length. Length and shape
%     messages end with the size received, for example
%     "packet_reconstruct requires D <= log_2(n) (got 4 x 4)".
%
%   Example (the basis of level 1's low-pass block and level 2's two high blocks)
%     h = orthonormal_filter ("daub4");  x = 1:8;
%     P = packet_decompose (x, 2, h);
%     B = zeros (size (P));  B(1:4, 2) = P(1:4, 2);  B(5:8, 3) = P(5:8, 3);
%     max (abs (packet_reconstruct (B, h) - x))     % about 1e-15
%
%   See also packet_decompose, stationary_reconstruct, cospacket_reconstruct.
error ('multiscale:packet_reconstruct:notCompiled', ...
       'packet_reconstruct: the compiled MEX file is missing; build the toolbox first');
end

%!test
%! % Every basis of depth 2 gives the signal back; the full table gives (D + 1) x.
%! x = [3 1 4 1 5 9 2 6 5 3 5 8 9 7 9 3];
%! h = orthonormal_filter ("daub6");
%! P = packet_decompose (x, 2, h);
%! bases = {[1 1 1 1], [2 2 2 2], [3 3 3 3], [2 2 3 3], [3 3 2 2]};  # level per quarter
%! for k = 1:numel (bases)
%!   B = zeros (size (P));
%!   for q = 1:4
%!     rows = (q-1)*4 + (1:4);
%!     B(rows, bases{k}(q)) = P(rows, bases{k}(q));
%!   endfor
%!   assert (packet_reconstruct (B, h), x, 1e-12);
%! endfor
%! assert (packet_reconstruct (P, h), 3 * x, 1e-12);
%! assert (packet_reconstruct (x', h), x);
%!test
%! % Each rejected call: its identifier and its whole message.
%! cases = {@() packet_reconstruct (zeros (4, 4), [1 1] / sqrt(2)), "level", ...
%!           "packet_reconstruct requires D <= log_2\\(n\\) \\(got 4 x 4\\)";
%!          @() packet_reconstruct (zeros (4, 0), [1 1] / sqrt(2)), "level", ...
%!           "packet_reconstruct requires D >= 0 \\(got 4 x 0\\)";
%!          @() packet_reconstruct (zeros (0, 2), [1 1] / sqrt(2)), "length", ...
%!           "packet_reconstruct requires dyadic length \\(got 0 x 2\\)"};
%! for k = 1:rows (cases)
%!   err = struct ("identifier", "", "message", "no error");
%!   try
%!     y = cases{k, 1} ();
%!   catch err
%!   end_try_catch
%!   assert (err.identifier, ["multiscale:packet_reconstruct:" cases{k, 2}]);
%!   assert (regexp (err.message, ["^packet_reconstruct: " cases{k, 3} "$"], "once"), 1, ...
%!           err.message);
%! endfor
