function T = planar_packet_decompose (x, D, h)
% Two-dimensional wavelet packet table (quadtree), periodized, of an image of 2^a x 2^b pixels.
%
%   T = planar_packet_decompose (x, D, h)
%
%   Splits the image, and then every subband of every level, into four: the
%   columns of the subband with the periodized orthogonal stage of
%   ortho_decompose (each subband wraps around on itself, never into its
%   neighbours), then the rows of the result, as one level of planar_decompose.
%
%   Inputs
%     x   an n x n real, full double image, n = 2^J (n = 1 is accepted), or
%         a rectangular one of R x C pixels, R = 2^a, C = 2^b, a ~= b.
%     D   the depth, read from its first element and rounded half up,
%         floor(D + 0.5); it must lie in 0 .. J, J = min (a, b) for a
%         rectangle.
%     h   the orthonormal low-pass filter, all elements in storage order;
%         g(k) = (-1)^(k-1) h(k).
%
%   Output
%     T   n x n*(D + 1): the n x n plane of level d, d = 0 .. D, at columns
%         d*n+1 .. (d+1)*n (plane 0 is x). Plane d holds 4^d subbands of side
%         s = n/2^d; subband (i, j), i, j = 0 .. 2^d-1 (0-based), is
%           T(i*s+1 : (i+1)*s, d*n + (j*s+1 : (j+1)*s)).
%         Subband (i, j) of level d splits into the four subbands (2i+a, 2j+b),
%         a, b in {0, 1}, of level d+1, on the same rows and columns. Along
%         each axis the order is the sequency (frequency) order of
%         packet_decompose: block row i is reached down the columns through the
%         low-pass (0) and high-pass (1) stages given by the binary digits of
%         bitxor (i, bitshift (i, -1)), most significant first, and block
%         column j along the rows the same way. So at d = 1 the subbands sit as
%         in planar_decompose (x, J-1, h) (low-low at the top left, the
%         column details below it, the row details to its right), and plane d
%         equals column d+1 of packet_decompose applied to every column and then
%         to every row, up to rounding.
%     A rectangle R x C gives an R x C x (D + 1) array instead (an n x n(D+1)
%     matrix could not tell an 8 x 8 table of depth 0 from the depth-1 table
%     of an 8 x 4 image): plane d is T(:, :, d+1), its 4^d subbands of
%     R/2^d x C/2^d, subband (i, j) at T(i*R/2^d+1 : (i+1)*R/2^d,
%     j*C/2^d+1 : (j+1)*C/2^d, d+1), split and ordered as above along each
%     axis. Its memory is that of the square layout, plane after plane. At
%     D = 0 the array is R x C, the image itself; planar_packet_reconstruct
%     reads a matrix as a square table, so the image needs no synthesis.
%
%   Compared with PyWavelets
%     Subband (i, j) of plane d is the node at row i, column j of
%     pywt.WaveletPacket2D (x, w, mode='periodization').get_level (d, order='freq');
%     with the Haar filter it equals that node's data times (-1)^(i+j); with
%     longer filters the alignment within the subbands differs as well.
%     Every plane of T has the energy of x for an orthonormal h.
%
%   Called as a statement, without an output, it returns its result in ans.
%
%   Errors
%     A rejected call raises an error with the identifier
%     multiscale:planar_packet_decompose:<reason> (err.identifier in a catch
%     block), <reason> being one of nargin, nargout, type, shape, length, level,
%     size. Length and shape messages end with the size received, for example
%     "planar_packet_decompose requires a square array (got 4 x 6)": sides
%     that are not both powers of two are refused as before rectangles were
%     taken; a rectangle deeper than its shorter side allows gets
%     "planar_packet_decompose requires D <= log_2 of the shorter side".
%
%   Example
%     T = planar_packet_decompose ([1 2; 3 4], 1, orthonormal_filter ('haar'))
%     % T = 1   2   5   1
%     %     3   4   2   0
%
%   See also planar_packet_reconstruct, best_basis, planar_packet_block,
%   plot_tiling, packet_decompose, planar_decompose.
error ('multiscale:planar_packet_decompose:notCompiled', ...
       'planar_packet_decompose: the compiled MEX file is missing; build the toolbox first');
end

%!assert (planar_packet_decompose ([1 2; 3 4], 1, [1 1] / sqrt (2)), [1 2 5 1; 3 4 2 0], 1e-12)
%!test
%! % Plane 1 is one level of planar_decompose, to the bit; every plane keeps the energy; D is
%! % rounded half up and D = J is accepted.
%! x = reshape (mod ((0:255) * 37, 101), 16, 16) / 10;
%! d8 = orthonormal_filter ('daub8');
%! T = planar_packet_decompose (x, 4, d8);
%! assert (size (T), [16 80]);
%! assert (T(:, 17:32), planar_decompose (x, 3, d8));
%! for d = 0:4
%!   assert (sumsq (T(:, d*16 + (1:16))(:)), sumsq (x(:)), 1e-10);
%! end
%! assert (planar_packet_decompose (x, 1.5, d8), T(:, 1:48));
%! assert (planar_packet_decompose (x, -0.4, d8), x);
%!test
%! % Plane d is packet_decompose's level d down every column, then along every row.
%! x = reshape (sin (1:64), 8, 8);
%! h = orthonormal_filter ('daub4');
%! T = planar_packet_decompose (x, 2, h);
%! P = zeros (8);
%! for c = 1:8
%!   t = packet_decompose (x(:, c), 2, h);
%!   P(:, c) = t(:, 3);
%! end
%! for r = 1:8
%!   t = packet_decompose (P(r, :), 2, h);
%!   P(r, :) = t(:, 3)';
%! end
%! assert (T(:, 17:24), P, 1e-12);
%!test
%! % pywt.WaveletPacket2D (x, 'haar', mode='periodization').get_level (1, order='freq'):
%! % a, v on the first row of nodes, h, d on the second, for x = reshape (0:15, 4, 4)'.
%! x = reshape (0:15, 4, 4)';
%! T = planar_packet_decompose (x, 1, [1 1] / sqrt (2));
%! a = [5 9; 21 25];  v = [-1 -1; -1 -1];  hh = [-4 -4; -4 -4];  dd = [0 0; 0 0];
%! assert (T(:, 5:8), [a -v; -hh dd], 1e-12);
%!test
%! % Each rejected call: its identifier and its whole message.
%! h = [1 1] / sqrt(2);
%! cases = {@() planar_packet_decompose (zeros (4, 6), 1, h), 'shape', ...
%!           'planar_packet_decompose requires a square array \(got 4 x 6\)';
%!          @() planar_packet_decompose (zeros (4, 16), 3, h), 'level', ...
%!           'planar_packet_decompose requires D <= log_2 of the shorter side';
%!          @() planar_packet_decompose (zeros (6), 1, h), 'length', ...
%!           'planar_packet_decompose requires dyadic length sides \(got 6 x 6\)';
%!          @() planar_packet_decompose (zeros (4), 3, h), 'level', ...
%!           'planar_packet_decompose requires D <= log_2\(n\)';
%!          @() planar_packet_decompose (zeros (4), -1, h), 'level', ...
%!           'planar_packet_decompose requires D >= 0';
%!          @() planar_packet_decompose (single (zeros (4)), 1, h), 'type', ...
%!           'planar_packet_decompose requires real double input'};
%! for k = 1:rows (cases)
%!   err = struct ('identifier', '', 'message', 'no error');
%!   try
%!     y = cases{k, 1} ();
%!   catch err
%!   end
%!   assert (err.identifier, ['multiscale:planar_packet_decompose:' cases{k, 2}]);
%!   assert (regexp (err.message, ['^planar_packet_decompose: ' cases{k, 3} '$'], 'once'), 1, ...
%!           err.message);
%! end
%!test
%! % A rectangle, either way round: an R x C x (D + 1) table whose planes are packet_decompose's
%! % levels down every column and then along every row; each plane alone rebuilds the image.
%! h = orthonormal_filter ('daub4');
%! for shape = [8 32; 64 16]'
%!   x = reshape (sin ((1:prod (shape)) / 3), shape');
%!   T = planar_packet_decompose (x, 2, h);
%!   assert (size (T), [shape' 3]);
%!   assert (T(:, :, 1), x);
%!   P = zeros (shape');
%!   for c = 1:shape(2)
%!     t = packet_decompose (x(:, c), 2, h);
%!     P(:, c) = t(:, 2);
%!   end
%!   for r = 1:shape(1)
%!     t = packet_decompose (P(r, :), 2, h);
%!     P(r, :) = t(:, 2)';
%!   end
%!   assert (T(:, :, 2), P, 1e-12);
%!   B = zeros (size (T));
%!   B(:, :, 3) = T(:, :, 3);
%!   assert (planar_packet_reconstruct (B, h), x, 1e-12);
%! end
