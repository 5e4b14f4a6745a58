function x = planar_packet_reconstruct (T, h)
% Image from a two-dimensional wavelet packet table holding one basis (zeros elsewhere).
%
%   x = planar_packet_reconstruct (T, h)
%
%   Synthesizes every plane of the table back to level 0 and adds the results:
%   from the deepest plane up, the rows of every subband and then its columns
%   are merged into the level above with the periodized orthogonal synthesis
%   stage, in the subband order planar_packet_decompose uses, and added to that
%   level's own entries. Keep the subbands of one basis (a set of subbands that
%   covers every pixel once, as best_basis chooses) and zero the rest, and the
%   image comes back.
%
%   Inputs
%     T   an n x n*(D + 1) table in the layout of planar_packet_decompose:
%         n = rows(T), a power of two 2^J, columns(T) a multiple n*(D + 1) of n
%         with 0 <= D <= J; or a rectangle's R x C x (D + 1) table (R and C
%         powers of two, 0 <= D <= log2 of the shorter side; an n x n x (D+1)
%         array reads as its n x n(D+1) form).
%     h   the orthonormal low-pass filter the analysis used.
%
%   Output
%     x   n x n, or R x C for a rectangle's table. A complete table (every
%         plane filled) gives (D + 1) times the image.
%
%   Called as a statement, without an output, it returns its result in ans.
%
%   Errors
%     A rejected call raises an error with the identifier
%     multiscale:planar_packet_reconstruct:<reason> (err.identifier in a catch
%     block), <reason> being one of nargin, nargout, type, shape, length, level,
%     size. Length and shape messages end with the size received, for example
%     "planar_packet_reconstruct requires a table of n rows and n (D + 1) columns
%     (got 4 x 6)".
%
%   Example (the basis of the level-1 subbands, but the low-low one split again)
%     h = orthonormal_filter ('daub4');  x = magic (8);
%     T = planar_packet_decompose (x, 2, h);
%     B = zeros (size (T));
%     B(:, 9:16) = T(:, 9:16);  B(1:4, 9:12) = 0;       % level 1, but subband (0, 0)
%     B(1:4, 17:20) = T(1:4, 17:20);                     % its four children at level 2
%     y = planar_packet_reconstruct (B, h);
%     max (abs (y(:) - x(:)))                            % about 1e-14
%
%   See also planar_packet_decompose, best_basis, set_planar_packet_block,
%   packet_reconstruct, planar_reconstruct.
error ('multiscale:planar_packet_reconstruct:notCompiled', ...
       'planar_packet_reconstruct: the compiled MEX file is missing; build the toolbox first');
end

%!test
%! % Every basis of depth 1, and a mixed one of depth 2, give the image back; the full table
%! % gives (D + 1) x.
%! x = reshape (mod ((0:63) * 13, 17), 8, 8);
%! h = orthonormal_filter ('daub6');
%! T = planar_packet_decompose (x, 2, h);
%! assert (planar_packet_reconstruct ([x zeros(8, 16)], h), x, 1e-12);
%! assert (planar_packet_reconstruct ([zeros(8) T(:, 9:16) zeros(8)], h), x, 1e-12);
%! assert (planar_packet_reconstruct ([zeros(8, 16) T(:, 17:24)], h), x, 1e-12);
%! B = [zeros(8) T(:, 9:16) zeros(8)];
%! B(5:8, 13:16) = 0;
%! B(5:8, 21:24) = T(5:8, 21:24);
%! assert (planar_packet_reconstruct (B, h), x, 1e-12);
%! assert (planar_packet_reconstruct (T, h), 3 * x, 1e-12);
%! assert (planar_packet_reconstruct (x, h), x);
%!test
%! % A best basis of an image rebuilds it, for every cost.
%! [r, c] = ndgrid (0:31);
%! x = cos (r / 3) + (r + c > 30) + 0.1 * sin (7 * c);
%! h = orthonormal_filter ('daub8');
%! T = planar_packet_decompose (x, 4, h);
%! for cost = {{'entropy'}, {'log_energy'}, {'lp', 1}, {'threshold', 0.5}}
%!   [P, B] = best_basis (T, cost{1}{:});
%!   assert (columns (B), 3);
%!   assert (sum (4 .^ -B(:, 1)), 1, 1e-12);
%!   assert (planar_packet_reconstruct (P, h), x, 1e-10);
%! end
%!test
%! % Each rejected call: its identifier and its whole message.
%! h = [1 1] / sqrt(2);
%! cases = {@() planar_packet_reconstruct (zeros (4, 6), h), 'shape', ...
%!           'planar_packet_reconstruct requires a table of n rows and n \(D \+ 1\) columns \(got 4 x 6\)';
%!          @() planar_packet_reconstruct (zeros (4, 16), h), 'level', ...
%!           'planar_packet_reconstruct requires D <= log_2\(n\) \(got 4 x 16\)';
%!          @() planar_packet_reconstruct (zeros (4, 0), h), 'level', ...
%!           'planar_packet_reconstruct requires D >= 0 \(got 4 x 0\)';
%!          @() planar_packet_reconstruct (zeros (3, 3), h), 'length', ...
%!           'planar_packet_reconstruct requires dyadic length \(got 3 x 3\)'};
%! for k = 1:rows (cases)
%!   err = struct ('identifier', '', 'message', 'no error');
%!   try
%!     y = cases{k, 1} ();
%!   catch err
%!   end
%!   assert (err.identifier, ['multiscale:planar_packet_reconstruct:' cases{k, 2}]);
%!   assert (regexp (err.message, ['^planar_packet_reconstruct: ' cases{k, 3} '$'], 'once'), 1, ...
%!           err.message);
%! end
%!test
%! % A rectangle's best basis rebuilds it; its table's shape is checked.
%! h = orthonormal_filter ('daub8');
%! x = reshape (cos ((1:1024) .^ 1.1 / 9), 16, 64);
%! [P, B] = best_basis (planar_packet_decompose (x, 3, h), 'entropy');
%! assert (size (P), [16 64 4]);
%! assert (columns (B), 3);
%! assert (planar_packet_reconstruct (P, h), x, 1e-11);
%! T = planar_packet_decompose (x', 2, h);
%! assert (planar_packet_reconstruct (T, h), 3 * x', 1e-11);
%!error <requires a table of R x C x \(D \+ 1\) values, R and C powers of two \(got 4 x 12\)> planar_packet_reconstruct (zeros (4, 6, 2), [1 1])
%!error <requires D <= log_2 of the shorter side \(got 4 x 64\)> planar_packet_reconstruct (zeros (4, 16, 4), [1 1])
