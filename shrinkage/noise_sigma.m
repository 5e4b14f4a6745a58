function sigma = noise_sigma (wc, how)
% Noise level of a signal from its finest wavelet details: median absolute value / 0.6745.
%
%   sigma = noise_sigma (wc)
%   sigma = noise_sigma (d, "values")
%
% wc is a coefficient vector of ortho_decompose (length n = 2^J, J >= 1): its finest details,
% entries n/2+1 .. n, are almost all noise for a smooth signal, and for Gaussian white noise of
% standard deviation sigma their median absolute value is 0.6745 * sigma. A matrix is read
% column by column (one signal per column) and gives a row of estimates.
% With "values", d holds detail coefficients of any layout (a vector or an array), all of them
% used: for example column 2 of a stationary_decompose table, or one subband of planar_decompose.
% The denoisers estimate sigma this way from their finest details, or, with sigma "level" or
% "subband", from each level's or each subband's own.
%
% Example:
%   randn ("seed", 1);
%   h = orthonormal_filter ("daub8");
%   noise_sigma (ortho_decompose (0.5 * randn (1, 4096), 4, h))   % close to 0.5
%
% See also: universal_threshold, sure_threshold, bayes_threshold, ortho_denoise, planar_denoise.
error ('multiscale:noise_sigma:notCompiled', ...
       'noise_sigma: the compiled MEX file is missing; build the toolbox first');
end

%!assert (noise_sigma ([9 9 -0.6745 0.6745]), 1, eps)
%!assert (noise_sigma ([9 9 1 -2 3 -4 5 -6]'), 4.5 / 0.6745, eps)
%!assert (noise_sigma ([1 1; 1 1; 2 -4; -2 4]), [2 4] / 0.6745, eps)
%!assert (noise_sigma ([0 -0.6745 2 3], "values"), 2.6745 / 2 / 0.6745, eps)
%!test
%! randn ("seed", 7);
%! wc = ortho_decompose (2 * randn (1, 8192), 3, orthonormal_filter ("daub4"));
%! assert (noise_sigma (wc), 2, 0.1);
%!test
%! % Integer coefficients are read as double: the median of 1 and 2 is 1.5, not a rounded 2.
%! assert (noise_sigma (int32 ([9 9 1 2])), 1.5 / 0.6745, eps);
%! assert (noise_sigma (int8 ([1 -2]), "values"), 1.5 / 0.6745, eps);
%!error id=multiscale:noise_sigma:type noise_sigma ("abcd")
%!error id=multiscale:noise_sigma:option noise_sigma (1:4, 1)
%!error <requires a coefficient length> noise_sigma (1:6)
%!error <requires a coefficient length> noise_sigma (1)
%!error <requires real, nonempty> noise_sigma ([])
%!error <must be "values"> noise_sigma (1:4, "all")
%!error id=multiscale:noise_sigma:nargin noise_sigma ()
