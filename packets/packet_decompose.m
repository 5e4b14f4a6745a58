function P = packet_decompose (x, D, h)
% Wavelet packet table, periodized, of a signal of length 2^J down to depth D, in frequency order.
%
%   P = packet_decompose (x, D, h)
%
%   Splits the signal, and then every block of every level, into its low-pass
%   and high-pass halves with the periodized orthogonal stage of ortho_decompose
%   (each block wraps around on itself, never into its neighbours).
%
%   Inputs
%     x   the signal: a 1 x n row, or else the first column of the real, full
%         double array; n = 2^J (n = 1 is accepted).
%     D   the depth, read from its first element and rounded half up,
%         floor(D + 0.5); it must lie in 0 .. J.
%     h   the orthonormal low-pass filter, all elements in storage order;
%         g(k) = (-1)^(k-1) h(k).
%
%   Output
%     P   n x (D + 1). Column d + 1 holds level d, d = 0 .. D (column 1 is x):
%         2^d blocks of n/2^d rows, block b (0-based) at rows
%         b*n/2^d + 1 .. (b+1)*n/2^d. The blocks run in sequency (frequency)
%         order: block b is reached through the low-pass (0) and high-pass (1)
%         stages given by the binary digits of bitxor (b, bitshift (b, -1)),
%         most significant first; so at d = 2 the blocks are low-low,
%         low-high, high-high, high-low.
%
%   Compared with PyWavelets
%     The blocks of column d + 1 come in the order of
%     pywt.WaveletPacket (x, w, mode='periodization').get_level (d, order='freq').
%     With the Haar filter each block equals that node's data up to its sign;
%     with longer filters the alignment within the blocks differs as well.
%     Every column of P has the energy of x for an orthonormal h.
%
%   Called as a statement, without an output, it returns its result in ans.
%
%   Warnings
%     A matrix of more than one column (and more than one row) gives the
%     warning multiscale:packet_decompose:first_column: only its first column is read.
%
%   Errors
%     A rejected call raises an error with the identifier
%     multiscale:packet_decompose:<reason> (err.identifier in a catch block), <reason>
%     being one of nargin, nargout, type, level, length. Length and shape messages end
%     with the size received, for example
%     "packet_decompose requires dyadic length (got 1 x 6)".
%
%   Example
%     P = packet_decompose ([1 2 3 4], 2, orthonormal_filter ("haar"))
%     % P = 1.0000   2.1213   5.0000
%     %     2.0000   4.9497   2.0000
%     %     3.0000   0.7071   0.0000   (-1.1e-16 from rounding: Octave prints e-notation)
%     %     4.0000   0.7071   1.0000
%
%   See also packet_reconstruct, stationary_decompose, cospacket_decompose.
error ('multiscale:packet_decompose:notCompiled', ...
       'packet_decompose: the compiled MEX file is missing; build the toolbox first');
end

%!shared h, x
%! h = [1 1] / sqrt (2);
%! x = [3 1 4 1 5 9 2 6 5 3 5 8 9 7 9 3];
%!assert (packet_decompose ([1 2 3 4], 2, h),
%!        [1 3/sqrt(2) 5; 2 7/sqrt(2) 2; 3 1/sqrt(2) 0; 4 1/sqrt(2) 1], 1e-12)
%!test
%! % pywt.WaveletPacket (x, "haar", mode="periodization").get_level (2, order="freq").
%! pywt = [4.5 11 10.5 14; -0.5 3 -2.5 2; -0.5 0 2.5 -2; 2.5 -4 -0.5 4];
%! P = packet_decompose (x, 2, h);
%! assert (P(:, 3), reshape ((pywt .* [1; -1; 1; -1])', [], 1), 1e-12);
%!test
%! % Every column keeps the energy; rows and columns agree; D is rounded half up; D = J
%! % leaves blocks of one value.
%! d8 = orthonormal_filter ("daub8");
%! P = packet_decompose (x', 4, d8);
%! assert (sumsq (P), repmat (sumsq (x), 1, 5), 1e-10);
%! assert (packet_decompose (x, 4, d8), P);
%! assert (packet_decompose (x, 1.5, d8), P(:, 1:3));
%! assert (packet_decompose (x, -0.4, d8), x');
%!test
%! % Each rejected call: its identifier and its whole message.
%! cases = {@() packet_decompose (1:8, 4, [1 1] / sqrt(2)), "level", ...
%!           "packet_decompose requires D < log_2\\(n\\)";
%!          @() packet_decompose (1:8, -0.6, [1 1] / sqrt(2)), "level", ...
%!           "packet_decompose requires D >= 0";
%!          @() packet_decompose (1:6, 1, [1 1] / sqrt(2)), "length", ...
%!           "packet_decompose requires dyadic length \\(got 1 x 6\\)"};
%! for k = 1:rows (cases)
%!   err = struct ("identifier", "", "message", "no error");
%!   try
%!     y = cases{k, 1} ();
%!   catch err
%!   end_try_catch
%!   assert (err.identifier, ["multiscale:packet_decompose:" cases{k, 2}]);
%!   assert (regexp (err.message, ["^packet_decompose: " cases{k, 3} "$"], "once"), 1, ...
%!           err.message);
%! endfor
%!warning <uses only the first column of a 8 x 2 matrix> packet_decompose (ones (8, 2), 1, [1 1] / sqrt (2));
