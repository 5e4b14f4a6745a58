function wc = planar_symmetric_decompose (x, L, h, f)
% 2-D symmetric biorthogonal wavelet transform, periodized, of an image of 2^a x 2^b pixels.
%
%   wc = planar_symmetric_decompose (x, L, h, f)
%
%   At each level from J-1 down to L, transforms the columns and then the rows
%   of the current coarse block, each line by one stage of symmetric_decompose:
%   low-pass h and high-pass g(k) = (-1)^(k - 1 + floor((m_f - 1)/2)) f(k),
%   m_f = numel (f), both centred, with periodic boundaries (no reflection).
%
%   Inputs
%     x   a real, full double image of 2^a x 2^b pixels, square or not (a side
%         of 1 is accepted); J = min (a, b), the levels both sides allow.
%     L   the coarsest level kept, read from its first element and rounded half up,
%         floor(L + 0.5); J - L stages run. L >= J returns x unchanged; L < 0 acts
%         as L = 0.
%     h   the analysis low-pass filter, all elements in storage order, for example
%         the first output of biorthogonal_filter ('bior4.4'), the 9/7 pair's.
%     f   its dual, the synthesis low-pass filter (the second output).
%
%   Output
%     wc  the size of x, in the layout of planar_decompose. With 1-based ranges,
%         after the stage of level j, with r = rows (x) / 2^(J-j) and
%         c = columns (x) / 2^(J-j) (r = c = k = 2^j for a square image):
%           wc(1:r, 1:c)                the coarse block, refined further
%           wc(r+1:2r, 1:c)             details of the columns (high-pass down the columns)
%           wc(1:r, c+1:2c)             details of the rows
%           wc(r+1:2r, c+1:2c)          diagonal details
%         so wc(1:2^L, 1:2^L) holds the coarse image of level L of a square image.
%         For a rectangle the mapping to pywt.wavedec2 below holds with (r, c) in
%         place of (k, k), as long as J - L stages leave both sides at 1 or more.
%
%   Levels and alignment compared with other tools
%     L is the coarsest level; MATLAB's wavedec2 (x, N, ...) and PyWavelets'
%     pywt.wavedec2 (x, w, level=N) count stages, N = J - L. With the pair of
%     biorthogonal_filter ('biorN.M'), PyWavelets' own taps without their padding
%     zeros (see help symmetric_decompose), and W = planar_symmetric_decompose
%     (x, L, h, f), pywt.wavedec2 (x, 'biorN.M', mode='periodization', level=J-L)
%     gives, at each level j (k = 2^j), with no shift and no band swapped:
%       cA = W(1:k, 1:k)                            (the coarsest level only)
%       cH = -W(k+1:2k, 1:k)
%       cV = -W(1:k, k+1:2k)
%       cD = W(k+1:2k, k+1:2k)
%     that is, each axis as in one dimension: negated where it is high-pass (checked
%     for every pair of biorthogonal_filter, three levels).
%
%   planar_symmetric_reconstruct with the same L, h and f inverts it for pairs of
%   odd length, as those of biorthogonal_filter.
%
%   Called as a statement, without an output, it returns its result in ans.
%
%   Errors
%     A rejected call raises an error with the identifier
%     multiscale:planar_symmetric_decompose:<reason> (err.identifier in a catch
%     block), <reason> being one of nargin, nargout, type, shape, length, level.
%     Length and shape messages end with the size received, for example
%     "planar_symmetric_decompose requires a square array (got 2 x 3)": sides
%     that differ are taken when both are powers of two.
%
%   Example
%     wc = planar_symmetric_decompose ([1 2; 3 4], 0, [-1 2 6 2 -1]/8, [1 2 1]/2)
%     % wc = 2.5000  1.0000
%     %      2.0000       0
%
%   See also planar_symmetric_reconstruct, symmetric_decompose, planar_decompose,
%   biorthogonal_filter.
error ('multiscale:planar_symmetric_decompose:notCompiled', ...
       'planar_symmetric_decompose: the compiled MEX file is missing; build the toolbox first');
end

%!assert (planar_symmetric_decompose ([1 2; 3 4], 0, [-1 2 6 2 -1] / 8, [1 2 1] / 2), [2.5 1; 2 0])
%!test
%! % pywt.wavedec2 (magic (4), 'bior2.2', mode='periodization', level=1).
%! cA = [22 12; 12 22];
%! cH = [6.5 -6.5; 9.5 -9.5];
%! cV = [3.5 0.5; -3.5 -0.5];
%! cD = [3.75 -1.75; 4.25 -6.25];
%! [h, f] = biorthogonal_filter ('bior2.2');
%! W = planar_symmetric_decompose (magic (4), 1, h, f);
%! assert (W(1:2, 1:2), cA, 1e-12);
%! assert (-W(3:4, 1:2), cH, 1e-12);
%! assert (-W(1:2, 3:4), cV, 1e-12);
%! assert (W(3:4, 3:4), cD, 1e-12);
%!test
%! % One stage is symmetric_decompose's stage down every column, then along every row;
%! % levels outside 0 .. J act as 0 or J.
%! [h, f] = biorthogonal_filter ('bior4.4');
%! X = reshape (sin (1:64), 8, 8);
%! C = symmetric_decompose (X, 2, h, f);
%! assert (planar_symmetric_decompose (X, 2, h, f), symmetric_decompose (C', 2, h, f)', 1e-12);
%! assert (planar_symmetric_decompose (X, 3, h, f), X);
%! assert (planar_symmetric_decompose (X, -2, h, f), planar_symmetric_decompose (X, 0, h, f));
%!test
%! % A rectangle: each stage splits every column, then every row, down to the shorter
%! % side, and planar_symmetric_reconstruct inverts it.
%! [h, f] = biorthogonal_filter ('bior4.4');
%! X = reshape (cos (1:128), 8, 16);
%! C = symmetric_decompose (X, 2, h, f);
%! assert (planar_symmetric_decompose (X, 2, h, f), symmetric_decompose (C', 3, h, f)', 1e-12);
%! assert (planar_symmetric_reconstruct (planar_symmetric_decompose (X', 0, h, f), 0, h, f), ...
%!         X', 1e-10);
%! assert (planar_symmetric_decompose (X(1, :), 0, h, f), X(1, :));
%!test
%! % Each rejected call: its identifier and its whole message.
%! h = [-1 2 6 2 -1] / 8;  f = [1 2 1] / 2;
%! cases = {@() planar_symmetric_decompose (ones (2, 3), 0, h, f), 'shape', ...
%!           'planar_symmetric_decompose requires a square array \(got 2 x 3\)';
%!          @() planar_symmetric_decompose (ones (3, 3), 0, h, f), 'length', ...
%!           'planar_symmetric_decompose requires dyadic length sides \(got 3 x 3\)';
%!          @() planar_symmetric_decompose (ones (4, 4), 0, h), 'nargin', ...
%!           'planar_symmetric_decompose requires four input arguments\.'};
%! for k = 1:size (cases, 1)
%!   err = struct ('identifier', '', 'message', 'no error');
%!   try
%!     y = cases{k, 1} ();
%!   catch err
%!   end
%!   assert (err.identifier, ['multiscale:planar_symmetric_decompose:' cases{k, 2}]);
%!   assert (regexp (err.message, ['^planar_symmetric_decompose: ' cases{k, 3} '$'], 'once'), 1, ...
%!           err.message);
%! end
