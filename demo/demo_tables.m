## demo_tables (outdir): translation-invariant shrinkage, and where a packet table keeps its energy.
##
## The noisy Doppler of demo_denoise is soft-thresholded once in its pyramid (ortho_decompose) and
## once in its translation-invariant table (stationary_decompose), which averages the shrinkage
## over all circular shifts; stationary_reconstruct brings it back. Then packet_decompose splits a
## chirp to depth 6, and every column is shown to keep the signal's energy. Writes tables.png (plain and translation-invariant shrinkage).
function demo_tables (outdir)
  n = 2048;
  t = ((1:n) - 0.5) / n;
  clean = sqrt (t .* (1 - t)) .* sin (2 * pi * 1.05 ./ (t + 0.05));
  clean = clean / std (clean) * 7;
  randn ("seed", 2048);
  noisy = clean + randn (1, n);
  h = orthonormal_filter ("daub8");
  L = 5;
  shrink = @(c, s) sign (c) .* max (abs (c) - s, 0);

  wc = ortho_decompose (noisy, L, h);
  sigma = median (abs (wc(n/2+1:n))) / 0.6745;
  threshold = sigma * sqrt (2 * log (n));
  wc(2^L+1:n) = shrink (wc(2^L+1:n), threshold);
  plain = ortho_reconstruct (wc, L, h);

  T = stationary_decompose (noisy, L, h);            # n x (J - L + 1), details in columns 2 ..
  T(:, 2:end) = shrink (T(:, 2:end), threshold);
  invariant = stationary_reconstruct (T, h);

  rms = @(e) sqrt (mean (e .^ 2));
  printf ("  rms error: noisy %.4f, pyramid shrinkage %.4f, translation-invariant %.4f\n",
          rms (noisy - clean), rms (plain - clean), rms (invariant - clean));

  chirp = cos (2 * pi * 200 * t .^ 2);
  P = packet_decompose (chirp, 6, h);
  energy = sumsq (P);
  printf ("  chirp energy %.2f; per packet column %s\n", sumsq (chirp), mat2str (energy, 6));

  figure ("visible", "off", "position", [0 0 900 600]);
  subplot (2, 1, 1); plot (t, plain); title ("pyramid shrinkage (daub8)"); axis tight;
  subplot (2, 1, 2); plot (t, invariant); title ("translation-invariant shrinkage"); axis tight;
  file = fullfile (outdir, "tables.png");
  print (file, "-dpngcairo", "-r96");
  close all;
  printf ("  wrote %s\n", file);
endfunction
