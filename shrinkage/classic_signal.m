function x = classic_signal (name, n)
% The classic test signals of wavelet denoising: Doppler, blocks, bumps and heavisine.
%
%   x = classic_signal (name, n)
%   names = classic_signal ()
%
% name is "doppler", "blocks", "bumps" or "heavisine"; x is the 1 x n row sampled at
% t = (0:n-1)/n, unscaled (scale it to the signal-to-noise ratio you want, for instance
% x = 7 * x / std (x) for noise of level 1):
%   doppler    sqrt (t (1-t)) sin (2 pi 1.05 / (t + 0.05)): oscillations that slow down
%   blocks     a sum of 11 steps: piecewise constant
%   bumps      a sum of 11 narrow peaks (1 + |t - t_k| / w_k)^-4
%   heavisine  4 sin (4 pi t) - sign (t - 0.3) - sign (0.72 - t): a sine with two jumps
% Without arguments, the names in a cell array.
%
% Example:
%   x = classic_signal ("bumps", 1024);
%   plot ((0:1023) / 1024, x);
%
% See also: ortho_denoise, stationary_denoise.
  names = {'doppler', 'blocks', 'bumps', 'heavisine'};
  if (nargin == 0)
    x = names;
    return;
  end
  if (nargin ~= 2)
    error ('multiscale:classic_signal:nargin', ...
           ['classic_signal: wrong number of inputs (%d); the call is ' ...
            'x = classic_signal (name, n) or ' ...
            'names = classic_signal ()'], nargin);
  end
  if (isstring (name) && isscalar (name))   % MATLAB's "..." literals
    name = char (name);
  end
  if (~ (ischar (name) && size (name, 1) == 1))
    error ('multiscale:classic_signal:type', ...
           'classic_signal: name must be a string, such as ''doppler''');
  end
  if (~ isnumeric (n))
    error ('multiscale:classic_signal:type', 'classic_signal: requires a numeric length n');
  end
  if (~ (isscalar (n) && isreal (n) && isfinite (n) && n == round (n) && n >= 1))
    error ('multiscale:classic_signal:length', 'classic_signal: requires a length n >= 1');
  end
  n = double (n);
  t = (0:n-1) / n;
  pos = [.1 .13 .15 .23 .25 .40 .44 .65 .76 .78 .81];
  switch (name)
    case 'doppler'
      x = sqrt (t .* (1 - t)) .* sin (2 * pi * 1.05 ./ (t + 0.05));
    case 'blocks'
      height = [4 -5 3 -4 5 -4.2 2.1 4.3 -3.1 2.1 -4.2];
      x = zeros (1, n);
      for k = 1:numel (pos)
        x = x + height(k) * (1 + sign (t - pos(k))) / 2;
      end
    case 'bumps'
      height = [4 5 3 4 5 4.2 2.1 4.3 3.1 5.1 4.2];
      width = [.005 .005 .006 .01 .01 .03 .01 .01 .005 .008 .005];
      x = zeros (1, n);
      for k = 1:numel (pos)
        x = x + height(k) * (1 + abs ((t - pos(k)) / width(k))) .^ -4;
      end
    case 'heavisine'
      x = 4 * sin (4 * pi * t) - sign (t - 0.3) - sign (0.72 - t);
    otherwise
      error ('multiscale:classic_signal:name', 'classic_signal: no signal named ''%s''; there are %s', ...
             name, strjoin (names, ', '));
  end
end

%!assert (classic_signal (), {"doppler", "blocks", "bumps", "heavisine"})
%!test
%! for name = classic_signal ()
%!   x = classic_signal (name{1}, 256);
%!   assert (size (x), [1 256]);
%!   assert (all (isfinite (x)) && std (x) > 0);
%! endfor
%!assert (classic_signal ("blocks", 100)([1 12 15 16]), [0 4 -1 0.5], 1e-12)
%!assert (classic_signal ("heavisine", 4), [0 0 -2 0], 1e-12)
%!test
%! ## The first bump peaks at t = 0.1 with its height plus the tails of the others.
%! x = classic_signal ("bumps", 100);
%! pos = [.13 .15 .23 .25 .40 .44 .65 .76 .78 .81];
%! height = [5 3 4 5 4.2 2.1 4.3 3.1 5.1 4.2];
%! width = [.005 .006 .01 .01 .03 .01 .01 .005 .008 .005];
%! assert (x(11), 4 + sum (height .* (1 + abs ((0.1 - pos) ./ width)) .^ -4), 1e-12);
%!error <no signal named 'chirp'; there are doppler, blocks, bumps, heavisine> classic_signal ("chirp", 8)
%!error <requires a length n> classic_signal ("blocks", 0)
%!error <requires a length n> classic_signal ("blocks", Inf)
%!test
%! % An integer length gives the same double signal; text and other types are refused by type.
%! for name = classic_signal ()
%!   x = classic_signal (name{1}, int32 (1024));
%!   assert (class (x), "double");
%!   assert (x, classic_signal (name{1}, 1024));
%! endfor
%! cases = {{"bumps", "8"}, {5, 8}, {{"bumps"}, 8}, {["ab"; "cd"], 8}, {"bumps", {8}}};
%! for k = 1:numel (cases)
%!   err = struct ("identifier", "");
%!   try
%!     classic_signal (cases{k}{:});
%!   catch err
%!   end
%!   assert (strcmp (err.identifier, "multiscale:classic_signal:type"), [sprintf("case %d", k) ": " err.identifier]);
%! endfor
%!error id=multiscale:classic_signal:nargin classic_signal ("doppler")
