% result = demo_denoise (outdir): wavelet shrinkage of the four classic test signals.
%
% Each of doppler, blocks, bumps and heavisine (n = 2048, scaled to a signal-to-noise ratio of 7)
% gets Gaussian noise of level 1 and a fixed seed, and is denoised down to level 5 with daub8 in
% three ways: the orthogonal transform with the universal threshold (hard), SureShrink (the
% hybrid SURE threshold per level, soft), and the translation-invariant table with the universal
% threshold (hard), which averages the shrinkage over all circular shifts. Prints the rms errors
% and writes denoise_<signal>.png (each estimate over the clean signal, errors in the titles) and
% denoise_coefficients.png (the noisy and the thresholded coefficients of doppler).
% result.errors.<signal>.<method> holds the rms errors, result.figures the files written.
function result = demo_denoise (outdir)
  n = 2048;
  L = 5;
  h = orthonormal_filter ('daub8');
  t = (0:n-1) / n;
  rms = @(e) sqrt (mean (e .^ 2));
  result.figures = {};
  fprintf ('  rms error, n = %d, noise level 1, signal-to-noise ratio 7, daub8, L = %d\n', n, L);
  fprintf ('  %-10s %8s %18s %12s %22s\n', 'signal', 'noisy', 'universal (hard)', 'SureShrink', ...
          'translation-invariant');
  for name = classic_signal ()
    name = name{1};
    clean = classic_signal (name, n);
    clean = 7 * clean / std (clean);
    randn ('seed', 2048);
    noisy = clean + randn (1, n);
    universal = ortho_denoise (noisy, L, h, 'universal', 'hard');
    wc_noisy = ortho_decompose (noisy, L, h);
    [sure, wc_sure] = ortho_denoise (noisy, L, h, 'sure', 'soft');
    invariant = stationary_denoise (noisy, L, h, 'universal', 'hard');
    e = struct ('noisy', rms (noisy - clean), 'universal', rms (universal - clean), ...
                'sure', rms (sure - clean), 'invariant', rms (invariant - clean));
    result.errors.(name) = e;
    fprintf ('  %-10s %8.4f %18.4f %12.4f %22.4f\n', name, e.noisy, e.universal, e.sure, e.invariant);
    runs.(name) = struct ('clean', clean, 'noisy', noisy, 'universal', universal, 'sure', sure, ...
                          'invariant', invariant, 'wc_noisy', wc_noisy, 'wc_sure', wc_sure);
  end

  % The figures after the whole table, so the files written do not interrupt it.
  for name = classic_signal ()
    name = name{1};
    [clean, noisy, universal, sure, invariant] = deal (runs.(name).clean, runs.(name).noisy, ...
        runs.(name).universal, runs.(name).sure, runs.(name).invariant);
    e = result.errors.(name);
    f = figure ('visible', 'off', 'position', [0 0 1000 1000]);
    panels = {noisy, sprintf('%s with noise: rms error %.3f', name, e.noisy);
              universal, sprintf('orthogonal, universal threshold (hard): rms error %.3f', e.universal);
              sure, sprintf('SureShrink (hybrid SURE per level, soft): rms error %.3f', e.sure);
              invariant, sprintf('translation-invariant, universal threshold (hard): rms error %.3f', e.invariant)};
    for k = 1:4
      subplot (4, 1, k);
      plot (t, panels{k, 1}, 'color', [0.15 0.35 0.8], t, clean, 'color', [0.85 0.2 0.1]);
      axis ([0 1 min(noisy) max(noisy)]);
      title (panels{k, 2});
      ylabel ('value');
      legend (legend_labels (panel_label (k), 'clean'), 'location', 'northeastoutside');
    end
    xlabel ('time t');
    result.figures{end+1} = save_figure (f, outdir, ['denoise_' name '.png']);
    if (strcmp (name, 'doppler'))
      f = figure ('visible', 'off', 'position', [0 0 1000 600]);
      subplot (1, 2, 1);
      plot_coefficients (runs.(name).wc_noisy, L, 'global');
      title ('noisy doppler: details of levels 5 to 10');
      subplot (1, 2, 2);
      plot_coefficients (runs.(name).wc_sure, L, 'global');
      title (sprintf ('after SureShrink: rms error %.3f', e.sure));
      result.figures{end+1} = save_figure (f, outdir, 'denoise_coefficients.png');
    end
  end
end

% The legend of panel k: the noisy input first, then the estimates.
function label = panel_label (k)
  labels = {'noisy', 'estimate', 'estimate', 'estimate'};
  label = labels{k};
end
