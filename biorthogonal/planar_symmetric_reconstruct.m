function x = planar_symmetric_reconstruct (wc, L, h, f)
% Inverse 2-D symmetric biorthogonal wavelet transform, periodized, of an image of 2^a x 2^b pixels.
%
%   x = planar_symmetric_reconstruct (wc, L, h, f)
%
%   Rebuilds the image from coefficients in the layout planar_symmetric_decompose
%   writes: at each level from L up to J-1, the rows of the current block and
%   then its columns, each line by one stage of symmetric_reconstruct (low-pass f,
%   high-pass g(k) = (-1)^(k - 1 + floor((m_h - 1)/2)) h(k), m_h = numel (h)).
%   For a pair of odd lengths, such as those of biorthogonal_filter,
%   planar_symmetric_reconstruct (planar_symmetric_decompose (x, L, h, f), L, h, f)
%   equals x up to rounding.
%
%   Inputs
%     wc  a real, full double array of coefficients of 2^a x 2^b, square or not;
%         J = min (a, b).
%     L   the coarsest level the analysis kept, read from its first element and
%         rounded half up; a level above J is read as J (wc is returned unchanged)
%         and one below 0 as 0, as the analysis produces them.
%     h   the analysis low-pass filter, in the same position as for
%         planar_symmetric_decompose.
%     f   the dual (synthesis low-pass) filter.
%
%   Output
%     x   the image, of the size of wc. wc is read as planar_symmetric_decompose
%         lays it out: the coarse block wc(1:r, 1:c), r = rows (wc) / 2^(J-L) and
%         c = columns (wc) / 2^(J-L), then for each level j = L .. J-1 (r and c
%         doubling from there; r = c = k = 2^j for a square image) the column, row and
%         diagonal details wc(r+1:2r, 1:c), wc(1:r, c+1:2c) and wc(r+1:2r, c+1:2c).
%
%   PyWavelets' pywt.waverec2 (mode='periodization') with 'biorN.M' inverts the same
%   coefficients after the negation of cH and cV given in
%   help planar_symmetric_decompose, with the pair of biorthogonal_filter ('biorN.M').
%
%   Called as a statement, without an output, it returns its result in ans.
%
%   Errors
%     A rejected call raises an error with the identifier
%     multiscale:planar_symmetric_reconstruct:<reason> (err.identifier in a catch
%     block), <reason> being one of nargin, nargout, type, shape, length, level.
%     Length and shape messages end with the size received, for example
%     "planar_symmetric_reconstruct requires a square array (got 4 x 3)": sides
%     that differ are taken when both are powers of two.
%
%   Example
%     [h, f] = biorthogonal_filter ('bior4.4');
%     X = magic (8);
%     max (max (abs (planar_symmetric_reconstruct ( ...
%         planar_symmetric_decompose (X, 1, h, f), 1, h, f) - X)))  % ~1e-14
%
%   See also planar_symmetric_decompose, symmetric_reconstruct, planar_reconstruct,
%   biorthogonal_filter.
error ('multiscale:planar_symmetric_reconstruct:notCompiled', ...
       'planar_symmetric_reconstruct: the compiled MEX file is missing; build the toolbox first');
end

%!test
%! % Round trips with the 5/3, 9/7 and a longer spline pair at every level, and levels
%! % outside 0 .. J read as 0 or J.
%! X = magic (16);
%! for name = {'bior2.2', 'bior4.4', 'bior2.8'}
%!   [h, f] = biorthogonal_filter (name{1});
%!   for L = [-1 0 2 4]
%!     W = planar_symmetric_decompose (X, L, h, f);
%!     assert (planar_symmetric_reconstruct (W, L, h, f), X, 1e-10);
%!   end
%! end
%! [h, f] = biorthogonal_filter ('bior2.2');
%! assert (planar_symmetric_reconstruct (X, 9, h, f), X);
%! assert (planar_symmetric_reconstruct (X, -3, h, f), planar_symmetric_reconstruct (X, 0, h, f));
%!test
%! % One stage is symmetric_reconstruct along every row, then down every column.
%! [h, f] = biorthogonal_filter ('bior4.4');
%! W = reshape (cos (1:64), 8, 8);
%! R = symmetric_reconstruct (W', 2, h, f)';
%! assert (planar_symmetric_reconstruct (W, 2, h, f), symmetric_reconstruct (R, 2, h, f), 1e-12);
%!test
%! % A rectangle: one stage is symmetric_reconstruct along every row, then down every
%! % column, the rows of the block being half as many as its columns.
%! [h, f] = biorthogonal_filter ('bior2.2');
%! W = reshape (sin (1:128), 8, 16);
%! R = symmetric_reconstruct (W', 3, h, f)';
%! assert (planar_symmetric_reconstruct (W, 2, h, f), symmetric_reconstruct (R, 2, h, f), 1e-12);
%!test
%! % Each rejected call: its identifier and its whole message.
%! h = [-1 2 6 2 -1] / 8;  f = [1 2 1] / 2;
%! cases = {@() planar_symmetric_reconstruct (ones (4, 3), 0, h, f), 'shape', ...
%!           'planar_symmetric_reconstruct requires a square array \(got 4 x 3\)';
%!          @() planar_symmetric_reconstruct (ones (6, 6), 0, h, f), 'length', ...
%!           'planar_symmetric_reconstruct requires dyadic length sides \(got 6 x 6\)';
%!          @() planar_symmetric_reconstruct (ones (4, 4), 0, h, f, f), 'nargin', ...
%!           'planar_symmetric_reconstruct requires four input arguments\.'};
%! for k = 1:size (cases, 1)
%!   err = struct ('identifier', '', 'message', 'no error');
%!   try
%!     y = cases{k, 1} ();
%!   catch err
%!   end
%!   assert (err.identifier, ['multiscale:planar_symmetric_reconstruct:' cases{k, 2}]);
%!   assert (regexp (err.message, ['^planar_symmetric_reconstruct: ' cases{k, 3} '$'], 'once'), ...
%!           1, err.message);
%! end
