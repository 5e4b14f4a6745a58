% result = demo_compression (outdir): a chirp plus tones kept to its largest 5% of coefficients
% in four bases.
%
% 2048 samples: a linear chirp from 50 to 450 cycles, a tone of 300 cycles in the first half and
% one of 120 cycles in the second, under a soft start and end. The signal is analysed in the
% wavelet basis (ortho_decompose, daub8, L = 4), the best wavelet packet basis (packet_decompose
% to depth 7, best_basis by entropy), the best cosine packet basis (cospacket_decompose to depth
% 7, best_basis by entropy) and the DCT-II (cosine_type2). All are orthonormal, so keeping the
% largest 5% of the coefficients and rebuilding (ortho_reconstruct, packet_reconstruct,
% cospacket_reconstruct, cosine_type3) loses exactly the energy of what was dropped. Prints the
% relative errors and writes compression_signals.png (each rebuilt signal, error in its title)
% and compression_tilings.png (the time-frequency tiling of each basis, shaded by energy).
% result.errors.<basis> holds the relative l2 errors, result.figures the files written.
function result = demo_compression (outdir)
  n = 2048;
  D = 7;
  t = (0:n-1) / n;
  x = cos (2 * pi * (50 * t + 200 * t .^ 2)) + 0.7 * cos (2 * pi * 300 * t) .* (t < 0.5) ...
      + 0.7 * cos (2 * pi * 120 * t) .* (t >= 0.5);
  x = x .* (0.5 - 0.5 * cos (2 * pi * t));
  keep = round (0.05 * n);
  h = orthonormal_filter ('daub8');
  largest = @(c) c .* (abs (c) >= kth_largest (abs (c(:)), keep));

  bases = {'wavelet', 'wavelet packets', 'cosine packets', 'DCT-II'};
  wc = ortho_decompose (x, 4, h);
  [wp, wp_blocks] = best_basis (packet_decompose (x, D, h), 'entropy');
  [cp, cp_blocks] = best_basis (cospacket_decompose (x, D, []), 'entropy');
  dct = cosine_type2 (x);
  rebuilt = {ortho_reconstruct(largest (wc), 4, h), packet_reconstruct(largest (wp), h), ...
             cospacket_reconstruct(largest (cp)), cosine_type3(largest (dct))};
  relative = @(y) norm (y - x) / norm (x);
  errors = cellfun (relative, rebuilt);
  result.errors = struct ('wavelet', errors(1), 'wavelet_packets', errors(2), ...
                          'cosine_packets', errors(3), 'dct', errors(4));
  fprintf ('  %d samples, the largest %d coefficients (5%%) kept\n', n, keep);
  fprintf ('  %-16s %7s %16s\n', 'basis', 'blocks', 'relative error');
  counts = [log2(n) - 4 + 1, rows(wp_blocks), rows(cp_blocks), 1];
  for k = 1:4
    fprintf ('  %-16s %7d %16.4f\n', bases{k}, counts(k), errors(k));
  end

  result.figures = {};
  f = figure ('visible', 'off', 'position', [0 0 1000 1200]);
  subplot (5, 1, 1);
  plot (t, x);
  axis tight;
  legend (legend_labels ('signal'), 'location', 'northeastoutside');
  title ('chirp 50 .. 450 cycles with tones of 300 (first half) and 120 cycles (second half)');
  ylabel ('value');
  for k = 1:4
    subplot (5, 1, k + 1);
    plot (t, rebuilt{k}, t, rebuilt{k} - x);
    axis tight;
    title (sprintf ('%s: the largest %d coefficients, relative error %.4f', bases{k}, keep, errors(k)));
    ylabel ('value');
    legend (legend_labels ('rebuilt', 'error'), 'location', 'northeastoutside');
  end
  xlabel ('time t');
  result.figures{end+1} = save_figure (f, outdir, 'compression_signals.png');

  f = figure ('visible', 'off', 'position', [0 0 1000 900]);
  subplot (2, 2, 1);
  plot_tiling (wc, 4, 'wavelet');
  title (sprintf ('wavelet basis (daub8, L = 4): error %.4f', errors(1)));
  subplot (2, 2, 2);
  plot_tiling (wp, wp_blocks, 'packets');
  title (sprintf ('best wavelet packet basis, %d blocks: error %.4f', rows (wp_blocks), errors(2)));
  subplot (2, 2, 3);
  plot_tiling (cp, cp_blocks, 'cosine');
  title (sprintf ('best cosine packet basis, %d blocks: error %.4f', rows (cp_blocks), errors(3)));
  subplot (2, 2, 4);
  plot_tiling (dct(:), [0 0], 'cosine');
  title (sprintf ('DCT-II: error %.4f', errors(4)));
  result.figures{end+1} = save_figure (f, outdir, 'compression_tilings.png');
end

% The k-th largest of the values v.
function v = kth_largest (v, k)
  v = sort (v, 'descend');
  v = v(k);
end
