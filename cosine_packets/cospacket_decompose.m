function T = cospacket_decompose (x, D, unused)
% Cosine packet (local cosine) table of a signal of length 2^J down to depth D.
%
%   T = cospacket_decompose (x, D, [])
%
%   For each level d = 0 .. D, cuts the signal into 2^d blocks, folds each block
%   with its neighbours under a smooth sine bell, and takes the orthonormal
%   DCT-IV of every folded block. Nothing is folded in across the two ends of
%   the signal: there a block keeps its own samples, so depth 0 gives
%   cosine_type4 (x).
%
%   Inputs
%     x       the signal: a 1 x n row, or else the first column of the real, full
%             double array; n = 2^J (n = 1 is accepted).
%     D       the depth, read from its first element as fix (D + 0.5) (0.5 added,
%             then truncated toward zero); it must come out in -1 .. 30, so
%             inputs from -2.5 to 30.5 are taken. D = -1 (inputs -2.5 .. -1.5) gives
%             an n x 0 table; levels deeper than J give zero columns.
%     unused  must be present; its content is never read.
%
%   Output
%     T   n x (D + 1). Column d + 1 holds level d: 2^d blocks of L = n/2^d rows;
%         block b (0-based) covers samples b*L + 1 .. (b+1)*L, and its DCT-IV
%         coefficient k (k = 0 .. L-1) sits at row b*L + k + 1.
%         One bell, of half-length floor (floor (n / 2^D) / 2), serves every fold
%         of every level, so column d depends on D; reconstruct with the same
%         number of columns. With D = 0 the only column is cosine_type4 (x).
%
%   Compared with other tools
%     The table has the shape of packet_decompose's: n x (D + 1), level d in
%     column d + 1, blocks in time order.
%
%   Range
%     A fold grows a block by at most sqrt (2), and each folded block of b values
%     is scaled by sqrt (2/b) before any sum: the table is finite whenever
%     2 * sum (abs (x)) / sqrt (b) < 2^1022 for the shortest block, b = n / 2^D.
%
%   Called as a statement, without an output, it returns its result in ans.
%
%   Warnings
%     A matrix of more than one column (and more than one row) gives the
%     warning multiscale:cospacket_decompose:first_column: only its first column is read.
%
%   Errors
%     A rejected call raises an error with the identifier
%     multiscale:cospacket_decompose:<reason> (err.identifier in a catch block),
%     <reason> being one of nargin, nargout, type, level, length. Length and shape
%     messages end with the size received, for example
%     "cospacket_decompose requires dyadic length (got 1 x 6)".
%
%   Example
%     T = cospacket_decompose ([1 2 3 4], 1, [])
%     % T =  3.5997   1.1916
%     %     -3.3399  -0.2638
%     %      1.7714   4.7985
%     %     -1.6580  -2.3420
%
%   See also cospacket_reconstruct, cosine_type4, packet_decompose.
error ('multiscale:cospacket_decompose:notCompiled', ...
       'cospacket_decompose: the compiled MEX file is missing; build the toolbox first');
end

%!shared x
%! x = [3 1 4 1 5 9 2 6 5 3 5 8 9 7 9 3];
%!test
%! % Depth 0 is the DCT-IV; depth J is the blockwise DCT-IV of length 1, that is the signal;
%! % rows and columns agree; the third input is never read.
%! T = cospacket_decompose (x, 0, []);
%! assert (T, cosine_type4 (x'), 1e-12);
%! T = cospacket_decompose (x', 4, {"anything"});
%! assert (T(:, 5), x', 1e-12);
%! assert (cospacket_decompose (x, 4, []), T);
%!test
%! % The folding is orthogonal: every column keeps the energy of x.
%! T = cospacket_decompose (x, 3, []);
%! assert (sumsq (T), repmat (sumsq (x), 1, 4), 1e-10);
%!test
%! % Depths: fix (D + 0.5); D = -1 gives no columns; deeper than J gives zero columns.
%! assert (size (cospacket_decompose (x, -1.5, [])), [16 0]);
%! assert (size (cospacket_decompose (x, -1, [])), [16 1]);
%! assert (size (cospacket_decompose (x, 1.4, [])), [16 2]);
%! T = cospacket_decompose (x, 6, []);
%! assert (T(:, 6:7), zeros (16, 2));
%!test
%! % Each rejected call: its identifier and its whole message.
%! cases = {@() cospacket_decompose (1:8, 31, []), "level", "cospacket_decompose requires D <= 30";
%!          @() cospacket_decompose (1:8, -3, []), "level", "cospacket_decompose requires D >= -1";
%!          @() cospacket_decompose (1:6, 1, []), "length", ...
%!           "cospacket_decompose requires dyadic length \\(got 1 x 6\\)";
%!          @() cospacket_decompose (1:8, 1), "nargin", ...
%!           "cospacket_decompose requires three input arguments\\."};
%! for k = 1:rows (cases)
%!   err = struct ("identifier", "", "message", "no error");
%!   try
%!     y = cases{k, 1} ();
%!   catch err
%!   end_try_catch
%!   assert (err.identifier, ["multiscale:cospacket_decompose:" cases{k, 2}]);
%!   assert (regexp (err.message, ["^cospacket_decompose: " cases{k, 3} "$"], "once"), 1, ...
%!           err.message);
%! endfor
%!warning <uses only the first column of a 8 x 2 matrix> cospacket_decompose (ones (8, 2), 1, []);
