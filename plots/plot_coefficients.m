function h = plot_coefficients (wc, L, scaling)
% Coefficient display of a wavelet pyramid: one row of spikes per level.
%
%   plot_coefficients (wc, L)
%   plot_coefficients (wc, L, scaling)
%   h = plot_coefficients (...)
%
% wc is a coefficient vector of ortho_decompose or symmetric_decompose (n = 2^J values) analysed
% down to level L (0 <= L < J). Level j (j = L .. J-1) is drawn as a row at height j: its 2^j
% details (positions 2^j+1 .. 2^(j+1)) stand as vertical spikes at the centres of their
% intervals, t = (k - 0.5) / 2^j for k = 1 .. 2^j, so a feature of the signal at time t lines up
% across the levels. scaling is "level" (default: each row scaled so its largest spike is 0.45
% high, showing every level's pattern) or "global" (one scale for all rows, so the rows compare
% in size). The coarse block is not drawn. Draws into the current axes and returns the line
% handle.
%
% Example:
%   graphics_toolkit ("gnuplot");                 % headless
%   figure ("visible", "off");
%   x = classic_signal ("bumps", 1024);
%   plot_coefficients (ortho_decompose (x, 3, orthonormal_filter ("daub8")), 3);
%   print ("bumps_coefficients.png", "-dpngcairo");   % -dpng needs Ghostscript
%
% See also: plot_tiling, wavelet_block, ortho_decompose.
  if (nargin < 2 || nargin > 3)
    error ('multiscale:plot_coefficients:nargin', ...
           ['plot_coefficients: wrong number of inputs (%d); the call is ' ...
            'plot_coefficients (wc, L) or ' ...
            'plot_coefficients (wc, L, scaling)'], nargin);
  end
  if (nargin < 3)
    scaling = 'level';
  end
  if (~ (isnumeric (wc) && isreal (wc) && isvector (wc)))
    error ('multiscale:plot_coefficients:type', ...
           'plot_coefficients: requires a real coefficient vector');
  end
  n = numel (wc);
  J = log2 (n);
  if (n < 2 || J ~= round (J))
    error ('multiscale:plot_coefficients:length', ...
           'plot_coefficients: requires a coefficient length n = 2^J >= 2');
  end
  if (~ isnumeric (L))
    error ('multiscale:plot_coefficients:type', 'plot_coefficients: requires a numeric level L');
  end
  if (~ (isscalar (L) && isreal (L) && L == round (L) && L >= 0 && L < J))
    error ('multiscale:plot_coefficients:level', 'plot_coefficients: requires 0 <= L < log2(n)');
  end
  if (~ any (strcmp (scaling, {'level', 'global'})))
    error ('multiscale:plot_coefficients:option', ...
           'plot_coefficients: scaling must be "level" or "global"');
  end
  wc = double (wc(:)');
  L = double (L);
  largest = max (abs (wc(2^L+1:n)));
  X = [];
  Y = [];
  for j = L:J-1
    d = wc(2^j+1:2^(j+1));
    if (strcmp (scaling, 'level'))
      largest = max (abs (d));
    end
    scale = 0.45 / max (largest, realmin);
    t = ((1:2^j) - 0.5) / 2^j;
    X = [X, [t; t; NaN(1, 2^j)]];
    Y = [Y, [repmat(j, 1, 2^j); j + scale * d; NaN(1, 2^j)]];
  end
  h = plot (X(:), Y(:), 'b-');
  axis ([0 1 L-0.6 J-0.4]);
  set (gca, 'ytick', L:J-1);
  xlabel ('position t');
  ylabel ('level j');
end

%!test
%! ## Each level's spikes stand on its row, at the interval centres, scaled as asked.
%! warning ("off", "Octave:gnuplot-graphics");
%! graphics_toolkit ("gnuplot");
%! f = figure ("visible", "off");
%! unwind_protect
%!   wc = [5 0 1 -2 0 4 0 -1];
%!   h = plot_coefficients (wc, 1);
%!   x = get (h, "xdata");
%!   y = get (h, "ydata");
%!   tips = y(2:3:end);
%!   assert (x(1:3:end), [1/4 3/4 1/8 3/8 5/8 7/8], eps);
%!   assert (tips, [1 + 0.45 * [1 -2] / 2, 2 + 0.45 * [0 4 0 -1] / 4], eps);
%!   h = plot_coefficients (wc', 1, "global");
%!   y = get (h, "ydata");
%!   assert (y(2:3:end), [1 + 0.45 * [1 -2] / 4, 2 + 0.45 * [0 4 0 -1] / 4], eps);
%!   h = plot_coefficients (zeros (1, 8), 0);
%!   assert (all (isnan (get (h, "ydata")) | mod (get (h, "ydata"), 1) == 0));
%! unwind_protect_cleanup
%!   close (f);
%! end_unwind_protect
%!test
%! ## The example's headless print writes a PNG with nothing but gnuplot (no Ghostscript).
%! warning ("off", "Octave:gnuplot-graphics");
%! graphics_toolkit ("gnuplot");
%! f = figure ("visible", "off");
%! file = [tempname() ".png"];
%! unwind_protect
%!   plot_coefficients (ortho_decompose (classic_signal ("bumps", 256), 3, orthonormal_filter ("daub8")), 3);
%!   print (f, file, "-dpngcairo");
%!   fid = fopen (file, "rb");
%!   signature = fread (fid, 8, "uint8")';
%!   fclose (fid);
%!   assert (signature, [137 80 78 71 13 10 26 10]);
%! unwind_protect_cleanup
%!   close (f);
%!   unlink (file);
%! end_unwind_protect
%!test
%! % Integer coefficients are drawn as their double values; text and cells are refused by type.
%! warning ("off", "Octave:gnuplot-graphics");
%! graphics_toolkit ("gnuplot");
%! f = figure ("visible", "off");
%! unwind_protect
%!   wc = [5 0 1 -2 0 4 0 -1];
%!   expected = get (plot_coefficients (wc, 1), "ydata");
%!   assert (get (plot_coefficients (int16 (wc), int8 (1)), "ydata"), expected);
%! unwind_protect_cleanup
%!   close (f);
%! end_unwind_protect
%!error id=multiscale:plot_coefficients:type plot_coefficients ("abcdefgh", 1)
%!error id=multiscale:plot_coefficients:type plot_coefficients (1:8, "1")
%!error id=multiscale:plot_coefficients:type plot_coefficients (1:8, {1})
%!error id=multiscale:plot_coefficients:option plot_coefficients (1:8, 1, 2)
%!error <requires a coefficient length> plot_coefficients (1:6, 1)
%!error <requires 0 <= L> plot_coefficients (1:8, 3)
%!error <scaling must be> plot_coefficients (1:8, 1, "log")
%!error id=multiscale:plot_coefficients:nargin plot_coefficients ()
