function varargout = best_basis (varargin)
% Best basis of a wavelet packet or cosine packet table for an additive cost.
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
% cost names the cost, summed over the coefficients c of a block:
%   "entropy"      Shannon entropy -sum p log p of p = c^2 / E, E the energy of column 1
%                  (the signal's energy)
%   "log_energy"   sum of log c^2 over the nonzero c
%   "lp"           sum of |c|^p, with 0 < p < 2 given as parameter
%   "threshold"    the number of |c| > t, with t >= 0 given as parameter
% parameter is read only by "lp" and "threshold".
%
% pruned is table with every entry outside the best basis set to zero, ready for
% packet_reconstruct or cospacket_reconstruct. blocks lists the basis as k rows [level, block],
% levels 0 .. D and blocks 0 .. 2^level-1 as above, in the order of their rows: row k covers
% rows blocks(k,2)*n/2^blocks(k,1)+1 .. (blocks(k,2)+1)*n/2^blocks(k,1) of the table, and
% together they cover rows 1 .. n once. packet_block reads one of them.
%
% Example:
%   h = orthonormal_filter ("daub8");
%   x = cos (2*pi*60*(0:511)/512);
%   [pruned, blocks] = best_basis (packet_decompose (x, 6, h), "entropy");
%   y = packet_reconstruct (pruned, h);     # equals x up to rounding
%
% See also: packet_decompose, cospacket_decompose, packet_reconstruct, cospacket_reconstruct,
% packet_block, plot_tiling.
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

%!error <requires two or three input arguments> best_basis (zeros (8, 2))
%!error <requires a cost of> best_basis (zeros (8, 2), "entropies")
%!error <requires a parameter> best_basis (zeros (8, 2), "lp")
%!error <requires 0 < p < 2> best_basis (zeros (8, 2), "lp", 2)
%!error <requires dyadic length> best_basis (zeros (6, 2), "entropy")
%!error <requires D <= log_2\(n\)> best_basis (zeros (2, 3), "entropy")
