function [t, risk] = sure_threshold (d, sigma, rule)
% Threshold that minimises Stein's unbiased risk estimate of soft thresholding (SureShrink).
%
%   t = sure_threshold (d, sigma)
%   t = sure_threshold (d, sigma, "hybrid")
%   [t, risk] = sure_threshold (...)
%
% d holds the m noisy values of one level (any shape), sigma > 0 their noise level. For soft
% thresholding of x = d / sigma at level s the estimated risk is
%   SURE(s) = m - 2 #{i : |x(i)| <= s} + sum_i min (x(i)^2, s^2),
% minimised here over 0 <= s <= sqrt (2 log m): its minimum lies at 0, at the universal bound, or
% at one of the |x(i)|, and all of them are tried at once after one sort, in O(m log m).
% t = sigma * s; risk = SURE(s) * sigma^2, the estimated squared error of soft_threshold (d, t).
%
% With "hybrid", a sparse level, where sum (x.^2 - 1) / m <= (log2 m)^1.5 / sqrt (m), gets the
% universal threshold sigma * sqrt (2 log m) instead, since SURE is unreliable when few values
% carry signal.
%
% Example:
%   randn ("seed", 1);
%   d = [10 * ones(1, 50), zeros(1, 462)] + randn (1, 512);
%   t = sure_threshold (d, 1)              % between 0 and sqrt (2 log 512)
%
% See also: universal_threshold, noise_sigma, soft_threshold, ortho_denoise.
error ('multiscale:sure_threshold:notCompiled', ...
       'sure_threshold: the compiled MEX file is missing; build the toolbox first');
end

%!function r = sure_direct (x, s)
%!  r = numel (x) - 2 * sum (abs (x) <= s) + sum (min (x .^ 2, s ^ 2));
%!endfunction

%!test
%! ## Against the risk evaluated directly at every candidate and on a fine grid.
%! for seed = 1:5
%!   randn ("seed", seed);
%!   x = [3 * randn(1, 20), randn(1, 100)];
%!   x(7) = x(8);                               # a repeated value
%!   [t, risk] = sure_threshold (x, 1);
%!   bound = sqrt (2 * log (numel (x)));
%!   assert (t <= bound);
%!   assert (risk, sure_direct (x, t), 1e-9);
%!   grid = [0, abs(x(abs (x) <= bound)), linspace(0, bound, 2001)];
%!   brute = arrayfun (@(s) sure_direct (x, s), grid);
%!   assert (risk, min (brute), 1e-9);
%! endfor

%!test
%! ## sigma scales the threshold and the risk.
%! randn ("seed", 3);
%! x = [5 * randn(1, 30), randn(1, 200)];
%! [t1, r1] = sure_threshold (x, 1);
%! [t2, r2] = sure_threshold (2.5 * x, 2.5);
%! assert ([t2, r2], [2.5 * t1, 6.25 * r1], 1e-9);

%!test
%! ## Hybrid: pure noise is sparse and gets the universal threshold; a dense level keeps SURE's.
%! randn ("seed", 4);
%! noise = randn (1, 1024);
%! assert (sure_threshold (noise, 1, "hybrid"), sqrt (2 * log (1024)), eps);
%! dense = noise + 3 * sign (randn (1, 1024));
%! assert (sure_threshold (dense, 1, "hybrid"), sure_threshold (dense, 1));
%! assert (sure_threshold (dense, 1) < 2);

%!assert (sure_threshold (0, 1), 0)
%!test
%! % Integer values and noise levels are read as double.
%! randn ("seed", 6);
%! d = round (10 * [3 * randn(1, 20), randn(1, 100)]);
%! [t, risk] = sure_threshold (d, 10);
%! assert ([sure_threshold(int16 (d), 10), sure_threshold(d, int8 (10))], [t t]);
%! [~, r] = sure_threshold (int16 (d), int8 (10));
%! assert (r, risk);
%!error id=multiscale:sure_threshold:type sure_threshold (1:4, "1")
%!error id=multiscale:sure_threshold:type sure_threshold ("abcd", 1)
%!error <requires nonempty real values and sigma> sure_threshold ([], 1)
%!error <requires nonempty real values and sigma> sure_threshold (1:4, 0)
%!error <must be "hybrid"> sure_threshold (1:4, 1, "sure")
%!error id=multiscale:sure_threshold:nargin sure_threshold ()
