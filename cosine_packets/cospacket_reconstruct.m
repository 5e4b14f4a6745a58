function x = cospacket_reconstruct (T, varargin)
% Signal of length 2^J from a cosine packet table holding one basis (zeros elsewhere).
%
%   x = cospacket_reconstruct (T)
%
%   Inverts every column of the table (DCT-IV of each block, then unfolding
%   under the sine bell) and adds the results. Keep the blocks of one basis (a
%   set of blocks that covers every sample once) and zero the rest, and the
%   signal comes back.
%
%   Inputs
%     T   an n x (D + 1) table in the layout of cospacket_decompose: n = rows(T),
%         a power of two 2^J, and D = columns(T) - 1 with 0 <= D <= J. The bell
%         is the one cospacket_decompose uses at depth D, so pass a table with
%         as many columns as the analysis made. Further inputs are ignored.
%
%   Output
%     x   1 x n, always a row. The complete table of depth D gives (D + 1) times
%         the signal; a table of zeros gives zeros.
%
%   Range
%     The result is the sum of the columns' inversions and must stay below 2^1024
%     in magnitude; a full table of depth D rebuilds (D + 1) times the signal.
%
%   Called as a statement, without an output, it returns its result in ans.
%
%   Errors
%     A rejected call raises an error with the identifier
%     multiscale:cospacket_reconstruct:<reason> (err.identifier in a catch block),
%     <reason> being one of nargin, nargout, type, level, length. Length and shape
%     messages end with the size received, for example
%     "cospacket_reconstruct requires D <= log_2(n) (got 8 x 5)".
%
%   Example (level 1's first block and level 2's last two blocks)
%     x = 1:8;  T = cospacket_decompose (x, 2, []);
%     B = zeros (size (T));  B(1:4, 2) = T(1:4, 2);  B(5:8, 3) = T(5:8, 3);
%     max (abs (cospacket_reconstruct (B) - x))     % about 1e-15
%
%   See also cospacket_decompose, cosine_type4, packet_reconstruct.
error ('multiscale:cospacket_reconstruct:notCompiled', ...
       'cospacket_reconstruct: the compiled MEX file is missing; build the toolbox first');
end

%!test
%! % Every depth-2 basis gives the signal back; the full table gives (D + 1) x.
%! x = [3 1 4 1 5 9 2 6 5 3 5 8 9 7 9 3];
%! T = cospacket_decompose (x, 2, []);
%! bases = {[1 1 1 1], [2 2 2 2], [3 3 3 3], [2 2 3 3], [3 3 2 2]};  # level per quarter
%! for k = 1:numel (bases)
%!   B = zeros (size (T));
%!   for q = 1:4
%!     rows = (q-1)*4 + (1:4);
%!     B(rows, bases{k}(q)) = T(rows, bases{k}(q));
%!   endfor
%!   assert (cospacket_reconstruct (B), x, 1e-12);
%! endfor
%! assert (cospacket_reconstruct (T), 3 * x, 1e-12);
%! assert (cospacket_reconstruct (zeros (16, 3)), zeros (1, 16));
%! assert (cospacket_reconstruct (cosine_type4 (x'), "ignored"), x, 1e-12);
%!test
%! % Each rejected call: its identifier and its whole message.
%! cases = {@() cospacket_reconstruct (zeros (8, 5)), "level", ...
%!           "cospacket_reconstruct requires D <= log_2\\(n\\) \\(got 8 x 5\\)";
%!          @() cospacket_reconstruct (zeros (8, 0)), "level", ...
%!           "cospacket_reconstruct requires D >= 0 \\(got 8 x 0\\)";
%!          @() cospacket_reconstruct (zeros (6, 2)), "length", ...
%!           "cospacket_reconstruct requires dyadic length \\(got 6 x 2\\)";
%!          @() cospacket_reconstruct (), "nargin", ...
%!           "cospacket_reconstruct requires one input argument\\."};
%! for k = 1:rows (cases)
%!   err = struct ("identifier", "", "message", "no error");
%!   try
%!     y = cases{k, 1} ();
%!   catch err
%!   end_try_catch
%!   assert (err.identifier, ["multiscale:cospacket_reconstruct:" cases{k, 2}]);
%!   assert (regexp (err.message, ["^cospacket_reconstruct: " cases{k, 3} "$"], "once"), 1, ...
%!           err.message);
%! endfor
