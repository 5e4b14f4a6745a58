function T = planar_stationary_decompose (x, L, h)
% Translation-invariant periodized wavelet table of an image of 2^a x 2^b pixels.
%
%   T = planar_stationary_decompose (x, L, h)
%
%   Runs D = J - L stages of the two-dimensional periodized orthogonal
%   transform (planar_decompose) on the image and on all of its circular shifts
%   at once: at each stage the columns of every block are split both as they are
%   and shifted down by one row, then the rows both as they are and shifted right
%   by one column.
%
%   Inputs
%     x   an n x n real, full double image, n = 2^J (n = 1 is accepted), or
%         a rectangular one of R x C pixels, R = 2^a, C = 2^b, a ~= b, whose
%         J is min (a, b).
%     L   the coarsest level, read from its first element and rounded half up,
%         floor(L + 0.5); it must lie in 0 .. J (L = J gives the image back).
%     h   the orthonormal low-pass filter, all elements in storage order;
%         g(k) = (-1)^(k-1) h(k).
%
%   Output
%     T   n x n*(3D + 1), D = J - L: 3D + 1 planes of n x n side by side, plane p
%         (p = 1 .. 3D + 1) in T(:, (p-1)*n+1 : p*n), so that
%         P = reshape (T, n, n, 3*D + 1) holds plane p in P(:, :, p):
%           plane 1         the coarse values after the last stage
%           plane 3*l - 1   the details of stage l (level J - l) high-pass down
%                           the columns, T(:, (3*l-2)*n+1 : (3*l-1)*n)
%           plane 3*l       those high-pass along the rows, T(:, (3*l-1)*n+1 : 3*l*n)
%           plane 3*l + 1   those high-pass both ways, T(:, 3*l*n+1 : (3*l+1)*n)
%         for l = 1 .. D; all the details are T(:, n+1:end).
%         A plane of stage l (the coarse plane: l = D) is a grid of 2^l x 2^l
%         blocks of k x k values, k = n/2^l. Block (a, b), 0-based, at rows
%         a*k+1 .. (a+1)*k and columns b*k+1 .. (b+1)*k of the plane, holds the
%         same subband of W = planar_decompose (circshift (x, [s t]), J - l, h),
%         where s and t are a and b with their l binary digits reversed:
%         W(k+1:2k, 1:k) down the columns, W(1:k, k+1:2k) along the rows,
%         W(k+1:2k, k+1:2k) both ways, and W(1:k, 1:k) in the coarse plane.
%         Each axis is laid out as stationary_decompose lays out a signal.
%     A rectangle R x C gives an R x C x (3D + 1) array instead, plane p in
%     T(:, :, p) (the memory of the square layout, plane after plane), its
%     blocks of R/2^l x C/2^l, circshift by the reversed digits along each
%     axis as above. At L = J it is the image itself, R x C, which
%     planar_stationary_reconstruct would read as a square table.
%
%   Compared with PyWavelets
%     pywt.swt2 (x, w, level=D) keeps n x n values per subband for the unshifted
%     image (filters upsampled, no decimation). T keeps every shift's decimated
%     subbands instead, ordered by shift as above: the planes of stage l hold the
%     same n^2 numbers each as pywt's level-l cH (down the columns), cV (along the
%     rows) and cD (both ways), and plane 1 those of its level-D cA, up to the
%     alignment and sign described in help planar_decompose (checked for db2, two
%     levels).
%
%   For denoising, threshold T(:, n+1:end) (or each plane with a threshold of
%   its own) and rebuild with planar_stationary_reconstruct: the result is the
%   mean of the 4^D thresholded shifted transforms, shifted back. The table
%   holds n^2 (3D + 1) doubles; it must have fewer than 2^31 elements.
%
%   Called as a statement, without an output, it returns its result in ans.
%
%   Errors
%     A rejected call raises an error with the identifier
%     multiscale:planar_stationary_decompose:<reason> (err.identifier in a catch
%     block), <reason> being one of nargin, nargout, type, shape, length, level,
%     size. Length, shape and size messages end with the size received, for
%     example "planar_stationary_decompose requires a square array (got 2 x 6)"
%     (sides not both powers of two). L below 0 gives "... requires
%     D <= log_2(n)" ("... D <= log_2 of the shorter side" for a rectangle), L
%     above J "... requires D >= 0".
%
%   Example
%     T = planar_stationary_decompose ([1 2; 3 4], 0, orthonormal_filter ('haar'))
%     % T = 5  5   2   2  1 -1  0  0
%     %     5  5  -2  -2  1 -1  0  0
%
%   See also planar_stationary_reconstruct, planar_decompose, stationary_decompose.
error ('multiscale:planar_stationary_decompose:notCompiled', ...
       'planar_stationary_decompose: the compiled MEX file is missing; build the toolbox first');
end

%!assert (planar_stationary_decompose ([1 2; 3 4], 0, [1 1] / sqrt (2)),
%!        [5 5 2 2 1 -1 0 0; 5 5 -2 -2 1 -1 0 0], 1e-12)
%!test
%! % Block (a, b) of a plane of stage l is planar_decompose of x shifted by the
%! % bit-reversed (a, b).
%! x = reshape (sin (1:64) + (1:64) / 10, 8, 8);  h = orthonormal_filter ('daub4');
%! T = planar_stationary_decompose (x, 1, h);
%! assert (size (T), [8 8*7]);
%! P = reshape (T, 8, 8, 7);
%! for a = 0:3
%!   for b = 0:3
%!     s = bin2dec (fliplr (dec2bin (a, 2)));  t = bin2dec (fliplr (dec2bin (b, 2)));
%!     W = planar_decompose (circshift (x, [s t]), 1, h);
%!     r = 2*a+1:2*a+2;  c = 2*b+1:2*b+2;
%!     assert (P(r, c, 5), W(3:4, 1:2), 1e-12);   % stage 2, down the columns
%!     assert (P(r, c, 6), W(1:2, 3:4), 1e-12);   % along the rows
%!     assert (P(r, c, 7), W(3:4, 3:4), 1e-12);   % both ways
%!     assert (P(r, c, 1), W(1:2, 1:2), 1e-12);   % coarse values
%!   end
%! end
%! assert (planar_stationary_decompose (x, 3, h), x);
%! assert (planar_stationary_decompose (x, 0.5, h), planar_stationary_decompose (x, 1, h));
%!test
%! % The numbers of pywt.swt2 (x, 'db2', level=2), plane by plane: their energies.
%! x = reshape (mod (0:63, 7) + sin (0:63), 8, 8)';
%! P = reshape (planar_stationary_decompose (x, 1, orthonormal_filter ('daub4')), 8, 8, 7);
%! e = reshape (sum (sum (P .^ 2, 1), 2), 1, 7);
%! assert (e, [9482.7628569460 182.1251040273 124.4526810735 189.1692159827 ...
%!             671.1470962374 538.1698940545 882.3011536505], 1e-8);
%!test
%! % A circular shift of the image permutes the values of every plane.
%! x = reshape (cos ((1:256) .^ 1.5), 16, 16);  h = orthonormal_filter ('symmlet8');
%! P = reshape (planar_stationary_decompose (x, 1, h), 16, 16, 10);
%! Q = reshape (planar_stationary_decompose (circshift (x, [5 -3]), 1, h), 16, 16, 10);
%! for p = 1:10
%!   assert (sort (reshape (Q(:, :, p), [], 1)), sort (reshape (P(:, :, p), [], 1)));
%! end
%!test
%! % Each rejected call: its identifier and its whole message.
%! h = [1 1] / sqrt (2);
%! cases = {@() planar_stationary_decompose (ones (2, 6), 0, h), 'shape', ...
%!           'planar_stationary_decompose requires a square array \(got 2 x 6\)';
%!          @() planar_stationary_decompose (ones (2, 8), -1, h), 'level', ...
%!           'planar_stationary_decompose requires D <= log_2 of the shorter side';
%!          @() planar_stationary_decompose (ones (3, 3), 0, h), 'length', ...
%!           'planar_stationary_decompose requires dyadic length sides \(got 3 x 3\)';
%!          @() planar_stationary_decompose (ones (4, 4), -1, h), 'level', ...
%!           'planar_stationary_decompose requires D <= log_2\(n\)';
%!          @() planar_stationary_decompose (ones (4, 4), 3, h), 'level', ...
%!           'planar_stationary_decompose requires D >= 0';
%!          @() planar_stationary_decompose (ones (4, 4), 0), 'nargin', ...
%!           'planar_stationary_decompose requires three input arguments\.'};
%! for k = 1:size (cases, 1)
%!   err = struct ('identifier', '', 'message', 'no error');
%!   try
%!     y = cases{k, 1} ();
%!   catch err
%!   end
%!   assert (err.identifier, ['multiscale:planar_stationary_decompose:' cases{k, 2}]);
%!   assert (regexp (err.message, ['^planar_stationary_decompose: ' cases{k, 3} '$'], 'once'), ...
%!           1, err.message);
%! end
%!test
%! % A rectangle, either way round: an R x C x (3D + 1) table whose blocks are planar_decompose's
%! % subbands of the shifted image, and which rebuilds the image.
%! h = orthonormal_filter ('daub4');
%! for shape = [8 32; 64 16]'
%!   x = reshape (sin ((1:prod (shape)) / 3), shape');
%!   T = planar_stationary_decompose (x, log2 (min (shape)) - 2, h);
%!   assert (size (T), [shape' 7]);
%!   W = planar_decompose (circshift (x, [1 0]), 2, h);
%!   k = shape' / 2;
%!   assert (T(k(1)+1:end, 1:k(2), 2), W(k(1)+1:end, 1:k(2)), 1e-12);
%!   assert (planar_stationary_reconstruct (T, h), x, 1e-12);
%! end
