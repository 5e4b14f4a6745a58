function t = bayes_threshold (d, sigma)
% The BayesShrink threshold of a subband: sigma^2 over the deviation of the signal under the noise.
%
%   t = bayes_threshold (d, sigma)
%
% d holds the m noisy values of one subband (any shape, integers read as double), sigma >= 0 their
% noise level, one finite value. With the coefficients modelled as a generalised Gaussian signal
% of deviation s plus Gaussian noise, the soft threshold of least Bayes risk is close to
%   t = sigma^2 / s,   s = sqrt (max (mean (d(:) .^ 2) - sigma^2, 0)),
% the squares summed in storage order. When s is 0 (the subband holds no more than noise),
% t = max (abs (d(:))), which every rule shrinks to 0; sigma = 0 gives t = 0; NaN in d gives NaN.
% The rule "bayes" of the denoisers takes this threshold subband by subband.
%
% Example:
%   randn ("seed", 1);
%   d = 2 * randn (1, 1000);
%   t = bayes_threshold (d, 1)             % about 1 / sqrt (3)
%
% See also: sure_threshold, universal_threshold, noise_sigma, planar_denoise, soft_threshold.
error ('multiscale:bayes_threshold:notCompiled', ...
       'bayes_threshold: the compiled MEX file is missing; build the toolbox first');
end

%!test
%! % The formula, the subband without signal, sigma = 0, and integers read as double.
%! d = [3 -1 2 0 -4 1];
%! s = sqrt (mean (d .^ 2) - 1);
%! assert (bayes_threshold (d, 1), 1 / s, 4 * eps);
%! assert (bayes_threshold (reshape (d, 2, 3), 0.5), 0.25 / sqrt (mean (d .^ 2) - 0.25), 4 * eps);
%! assert (bayes_threshold ([1 -1 1 -1], 2), 1);
%! assert (bayes_threshold (d, 0), 0);
%! assert (bayes_threshold (int16 (d), int8 (1)), 1 / s, 4 * eps);
%! assert (isnan (bayes_threshold ([1 NaN 2], 1)));
%!error id=multiscale:bayes_threshold:value bayes_threshold ([], 1)
%!error id=multiscale:bayes_threshold:value bayes_threshold (1:4, -1)
%!error id=multiscale:bayes_threshold:value bayes_threshold (1:4, [1 2])
%!error id=multiscale:bayes_threshold:type bayes_threshold (1:4, "1")
%!error id=multiscale:bayes_threshold:nargin bayes_threshold (1:4)
