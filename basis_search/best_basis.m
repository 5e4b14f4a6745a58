function varargout = best_basis (varargin)
% Best basis of a wavelet packet, cosine packet or two-dimensional wavelet packet table.
%
%   pruned = best_basis (table, cost)
%   pruned = best_basis (table, cost, parameter)
%   [pruned, blocks] = best_basis (...)
%
% table is the full n x (D+1) table of packet_decompose or cospacket_decompose (n = 2^J,
% 0 <= D <= J; a table already pruned is no input, as its zeroed blocks cost nothing):
% column d+1 holds level d, split into 2^d blocks of n/2^d rows; block b (b = 0 .. 2^d-1) of
% level d occupies rows b*n/2^d+1 .. (b+1)*n/2^d and has the children 2b and 2b+1 of level d+1
% on the same rows. The search runs bottom-up: every block is compared with the best basis below
% its two children and kept when it costs no more (ties keep the parent).
%
% table may also be the n x n*(D+1) table of planar_packet_decompose (n = 2^J, 0 <= D <= J):
% plane d at columns d*n+1 .. (d+1)*n holds 4^d subbands of side s = n/2^d, subband (i, j) at
% rows i*s+1 .. (i+1)*s and columns d*n + (j*s+1 .. (j+1)*s), with the four children (2i+a, 2j+b),
% a, b in {0, 1}, on the same rows and columns of plane d+1. The search is then the same over
% this quadtree: a subband is kept when it costs no more than the best bases below its four
% children together. The two kinds are told apart by the shape: a table of n rows and more than
% J+1 columns (more than a 1-D table can have) whose columns are a multiple n*(D+1) of n, with
% D <= J, is two-dimensional; every other table is read as 1-D (so a 2 x 2 or 1 x 1 array is a
% 1-D table, and the image itself, D = 0, of a larger side is a 2-D one). A subband's cost sums
% its columns from left to right, each from top to bottom, and the entropy's E is the energy of
% plane 0.
% A rectangle's table, the R x C x (D+1) array planar_packet_decompose gives an image of
% 2^a x 2^b pixels (a ~= b, D <= min (a, b)), is searched as that quadtree too, its subbands
% R/2^d x C/2^d in page d+1; the pruned table keeps its shape. Any array of three dimensions
% is a 2-D table: a square n x n x (D+1) one is read as its n x n*(D+1) form.
%
% cost names the cost, summed over the coefficients c of a block:
%   "entropy"      Shannon entropy -sum p log p of p = c^2 / E, E the energy of column 1
%                  (the signal's energy)
%   "log_energy"   sum of log c^2 over the nonzero c
%   "lp"           sum of |c|^p, with 0 < p < 2 given as parameter
%   "threshold"    the number of |c| > t, with t >= 0 given as parameter
% parameter is read only by "lp" and "threshold". The entropy, log_energy and lp costs read the
% coefficients divided by the power of two just above the table's largest magnitude, so a table
% and any positive multiple of it (1e-300 or 1e300 times it) choose the same basis. A table with
% NaN is refused; one with an infinite entry gets NaN costs where it lies, which never win.
%
% pruned is table with every entry outside the best basis set to zero, ready for
% packet_reconstruct or cospacket_reconstruct. blocks lists the basis as k rows [level, block],
% levels 0 .. D and blocks 0 .. 2^level-1 as above, in the order of their rows: row k covers
% rows blocks(k,2)*n/2^blocks(k,1)+1 .. (blocks(k,2)+1)*n/2^blocks(k,1) of the table, and
% together they cover rows 1 .. n once. packet_block reads one of them. For a 2-D table,
% blocks has rows [level, block row, block column] (from 0), in the order of a depth-first walk
% of the quadtree, the children of a subband in the order top left, top right, bottom left,
% bottom right (that is, by the bits of their top-left corners' row and column interleaved, the
% row's first); together they cover every pixel once, sum (4 .^ -blocks(:,1)) is 1, and
% planar_packet_block reads one of them.
%
% Called as a statement, without an output, it returns pruned in ans.
%
% Errors: a rejected call raises an error with the identifier multiscale:best_basis:<reason>
% (err.identifier in a catch block), <reason> being one of nargin, nargout, type, length,
% level, cost, parameter, value (NaN in the table); length messages end with the size received, for example
% "best_basis requires dyadic length (got 6 x 2)".
%
% Example:
%   h = orthonormal_filter ("daub8");
%   x = cos (2*pi*60*(0:511)/512);
%   [pruned, blocks] = best_basis (packet_decompose (x, 6, h), "entropy");
%   y = packet_reconstruct (pruned, h);     % equals x up to rounding
%   [P, B] = best_basis (planar_packet_decompose (magic (16), 3, h), 'lp', 1);
%   z = planar_packet_reconstruct (P, h);   % magic (16) again; B has three columns
%
% See also: packet_decompose, cospacket_decompose, planar_packet_decompose, packet_reconstruct,
% cospacket_reconstruct, planar_packet_reconstruct, packet_block, planar_packet_block,
% plot_tiling.
error ('multiscale:best_basis:notCompiled', ...
       'best_basis: the compiled MEX file is missing; build the toolbox first');
end

%!test
%! ## A DCT-IV basis vector is one coefficient of column 1: the whole signal is one block.
%! n = 64;
%! x = cos (pi / n * (5.5) * ((0:n-1) + 0.5));
%! T = cospacket_decompose (x, 3, []);
%! [P, B] = best_basis (T, "entropy");
%! assert (B, [0 0]);
%! assert (P(:, 1), T(:, 1));
%! assert (all (all (P(:, 2:end) == 0)));

%!test
%! ## Every cost gives a basis that tiles the rows and rebuilds the signal.
%! h = orthonormal_filter ("daub4");
%! randn ("seed", 1);
%! x = randn (1, 32);
%! T = packet_decompose (x, 4, h);
%! for c = {{"entropy"}, {"log_energy"}, {"lp", 1}, {"threshold", 0.5}}
%!   [P, B] = best_basis (T, c{1}{:});
%!   rows = sum (32 ./ 2 .^ B(:, 1));
%!   assert (rows, 32);
%!   assert (B(1, 2), 0);
%!   assert (packet_reconstruct (P, h), x, 1e-12);
%! endfor

%!test
%! ## A spike is its own best wavelet packet basis: level 0.
%! x = zeros (1, 16);
%! x(4) = 1;
%! [~, B] = best_basis (packet_decompose (x, 4, orthonormal_filter ("daub4")), "lp", 1);
%! assert (B, [0 0]);

%!test
%! ## Each kind of refusal carries its reason in the identifier.
%! cases = {@() best_basis (zeros (8, 2)), "nargin";
%!          @() best_basis (zeros (8, 2), "entropies"), "cost";
%!          @() best_basis (zeros (8, 2), "lp", 2), "parameter";
%!          @() best_basis (zeros (6, 2), "entropy"), "length";
%!          @() best_basis (zeros (2, 3), "entropy"), "level";
%!          @() best_basis ([NaN; zeros(7, 1)], "entropy"), "value";
%!          @() best_basis ([ones(8, 1), [zeros(7, 1); NaN]], "threshold", 1), "value"};
%! for k = 1:rows (cases)
%!   err = struct ("identifier", "");
%!   try
%!     cases{k, 1} ();
%!   catch err
%!   end_try_catch
%!   assert (err.identifier, ["multiscale:best_basis:" cases{k, 2}]);
%! endfor
%!test
%! % Every cost but the threshold (whose t is a magnitude of the table's own scale) chooses the
%! % same basis for a table and its multiples, far into the range where squares overflow or
%! % underflow.
%! randn ("seed", 8);
%! t = (0:255) / 256;
%! signals = {cos(2 * pi * 20 * t) + 0.01 * randn(1, 256), [zeros(1, 100), 1, zeros(1, 155)], ...
%!            classic_signal("doppler", 256)};
%! h = orthonormal_filter ("daub8");
%! for s = 1:numel (signals)
%!   for kind = {"packets", "cosine"}
%!     if (strcmp (kind{1}, "packets"))
%!       T = packet_decompose (signals{s}, 5, h);
%!     else
%!       T = cospacket_decompose (signals{s}, 5, []);
%!     endif
%!     for c = {{"entropy"}, {"log_energy"}, {"lp", 1}, {"lp", 0.5}, {"lp", 1.9}}
%!       [~, B] = best_basis (T, c{1}{:});
%!       for scale = [1e154 1e300 1e-160 1e-165 1e-300 3]
%!         [P, Bs] = best_basis (scale * T, c{1}{:});
%!         assert (isequal (Bs, B), sprintf ("%s, %s %g, signal %d, scale %g", kind{1}, c{1}{:}, s, scale));
%!       endfor
%!     endfor
%!   endfor
%! endfor
%!test
%! % A two-dimensional table: the quadtree search, three columns per block, the image rebuilt; a
%! % tie keeps the parent; the shapes read as 1-D, as 2-D, or refused.
%! [r, c] = ndgrid (0:15);
%! x = cos (2 * pi * 0.45 * r) + (r > c);
%! h = orthonormal_filter ('daub4');
%! T = planar_packet_decompose (x, 3, h);
%! [P, B] = best_basis (T, 'entropy');
%! assert (columns (B), 3);
%! assert (sum (4 .^ -B(:, 1)), 1);
%! assert (planar_packet_reconstruct (P, h), x, 1e-11);
%! [~, B] = best_basis (planar_packet_decompose (zeros (16), 3, h), 'lp', 1);
%! assert (B, [0 0 0]);
%! [~, B] = best_basis (zeros (4), 'lp', 1);
%! assert (B, [0 0 0]);
%! [~, B] = best_basis (zeros (2), 'lp', 1);
%! assert (B, [0 0]);
%! [~, B] = best_basis (zeros (4, 3), 'lp', 1);
%! assert (B, [0 0]);
%!error <requires D <= log_2\(n\) \(got 4 x 16\)> best_basis (zeros (4, 16), 'entropy')
%!error <requires D <= log_2\(n\) \(got 4 x 6\)> best_basis (zeros (4, 6), 'entropy')
%!error <requires a table without NaN> best_basis ([1 NaN; 2 3; 4 5; 6 7], "lp", 1)
%!error <requires two or three input arguments> best_basis (zeros (8, 2))
%!error <requires a cost of> best_basis (zeros (8, 2), "entropies")
%!error <requires a parameter> best_basis (zeros (8, 2), "lp")
%!error <requires 0 < p < 2> best_basis (zeros (8, 2), "lp", 2)
%!error <requires dyadic length> best_basis (zeros (6, 2), "entropy")
%!error <requires D <= log_2\(n\)> best_basis (zeros (2, 3), "entropy")
%!test
%! % A rectangle's table: the quadtree search over subbands of R/2^d x C/2^d, the pruned table
%! % of its shape rebuilding the image.
%! h = orthonormal_filter ('daub4');
%! x = reshape (cos ((1:512) .^ 1.2 / 7), 32, 16);
%! T = planar_packet_decompose (x, 3, h);
%! [P, B] = best_basis (T, 'log_energy');
%! assert (size (P), size (T));
%! assert (columns (B), 3);
%! assert (planar_packet_reconstruct (P, h), x, 1e-11);
%! [Q, C] = best_basis (reshape (T(1:16, 1:16, :), 16, 64), 'log_energy');
%! [R, E] = best_basis (T(1:16, 1:16, :), 'log_energy');
%! assert ({R, E}, {reshape(Q, 16, 16, 4), C});
%!error <requires D <= log_2 of the shorter side> best_basis (zeros (4, 16, 4), 'entropy')
