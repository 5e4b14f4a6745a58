function t = universal_threshold (sigma, n)
% The universal threshold sigma * sqrt (2 log n) for n values of noise level sigma.
%
%   t = universal_threshold (sigma, n)
%
% sigma >= 0 is the noise level (noise_sigma), n >= 1 the number of values, usually the signal's
% length. With high probability no value of n Gaussian noise samples of level sigma exceeds t,
% so thresholding at t removes the noise and keeps what stands above it.
%
% Example:
%   universal_threshold (1, 1024)           % 3.7233
%
% See also: noise_sigma, sure_threshold, soft_threshold, ortho_denoise.
error ('multiscale:universal_threshold:notCompiled', ...
       'universal_threshold: the compiled MEX file is missing; build the toolbox first');
end

%!assert (universal_threshold (1, 1024), sqrt (2 * log (1024)), eps)
%!assert (universal_threshold ([0 2], exp (2)), [0 4], eps)
%!assert (universal_threshold (3, 1), 0)
%!assert (universal_threshold (ones (2, 1, 2), exp (2)), 2 * ones (2, 1, 2), eps)
%!assert (universal_threshold (int32 (1), int32 (1024)), sqrt (2 * log (1024)), eps)
%!error id=multiscale:universal_threshold:type universal_threshold ("1", 8)
%!error id=multiscale:universal_threshold:type universal_threshold (1, "8")
%!error <requires sigma> universal_threshold (-1, 8)
%!error <requires sigma> universal_threshold (1, 0)
%!error id=multiscale:universal_threshold:nargin universal_threshold ()
