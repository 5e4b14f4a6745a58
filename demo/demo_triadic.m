% result = demo_triadic (outdir): the median and the average triadic pyramids against impulsive
% noise.
%
% A piecewise smooth signal of 3^7 samples gets Gaussian noise and sparse large spikes of a
% fixed seed. Each pyramid (degree 2) goes down to L = 5, where a coarse value stands for a block
% of nine samples; all details are set to zero and the pyramid is inverted. Block medians ignore
% the spikes that block means spread out. Prints the rms errors and writes triadic.png (noisy,
% both smoothings over the clean signal, errors in the titles). result.errors holds the rms
% errors (noisy, median, average), result.figures the file written.
function result = demo_triadic (outdir)
  J = 7; n = 3^J; L = 5;
  t = ((1:n) - 0.5) / n;
  clean = 4 * sin (4 * pi * t) + 3 * (t > 0.37) - 5 * (t > 0.71);
  randn ('seed', 3); rand ('seed', 3);
  spikes = (rand (1, n) < 0.03) .* (20 * sign (randn (1, n)));
  noisy = clean + 0.3 * randn (1, n) + spikes;

  coarse_only = @(wc) set_triadic_block (zeros (1, 2 * n), L, triadic_block (wc, L, 'coarse'), 'coarse');
  median_back = pyramid_reconstruct (coarse_only (pyramid_decompose (noisy, L, 2)), L, 2);
  average_back = average_pyramid_reconstruct (coarse_only (average_pyramid_decompose (noisy, L, 2)), L, 2);
  rms = @(e) sqrt (mean (e .^ 2));
  result.errors = struct ('noisy', rms (noisy - clean), 'median', rms (median_back - clean), ...
                          'average', rms (average_back - clean));
  fprintf ('  rms error: noisy %.3f, median pyramid %.3f, average pyramid %.3f\n', ...
          result.errors.noisy, result.errors.median, result.errors.average);

  f = figure ('visible', 'off', 'position', [0 0 1000 860]);
  panels = {noisy, sprintf('noisy: Gaussian noise and 3%% spikes, n = 3^7, rms error %.3f', result.errors.noisy);
            median_back, sprintf('median pyramid, coarse part of level 5 only: rms error %.3f', result.errors.median);
            average_back, sprintf('average pyramid, coarse part of level 5 only: rms error %.3f', result.errors.average)};
  labels = {'noisy', 'median pyramid', 'average pyramid'};
  for k = 1:3
    subplot (3, 1, k);
    plot (t, panels{k, 1}, 'color', [0.15 0.35 0.8], t, clean, 'color', [0.85 0.2 0.1]);
    axis ([0 1 -12 12]);
    title (panels{k, 2});
    ylabel ('value');
    legend (legend_labels (labels{k}, 'clean'), 'location', 'northeastoutside');
  end
  xlabel ('time t');
  result.figures = {save_figure(f, outdir, 'triadic.png')};
end
