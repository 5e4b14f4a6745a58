## demo_denoise (outdir): wavelet shrinkage of a noisy Doppler signal.
##
## 2048 samples plus Gaussian noise of a fixed seed are analysed with ortho_decompose, every
## detail coefficient is soft-thresholded at the universal threshold sigma * sqrt(2 log n), and
## ortho_reconstruct brings the signal back. Writes denoise.png (noisy, denoised, clean).
function demo_denoise (outdir)
  n = 2048;
  t = ((1:n) - 0.5) / n;
  clean = sqrt (t .* (1 - t)) .* sin (2 * pi * 1.05 ./ (t + 0.05));
  clean = clean / std (clean) * 7;                 # signal-to-noise ratio 7
  randn ("seed", 2048);
  noisy = clean + randn (1, n);

  h = orthonormal_filter ("daub8");
  L = 5;
  wc = ortho_decompose (noisy, L, h);

  ## The finest details are almost all noise: their median absolute value estimates sigma.
  finest = wc(n/2+1:n);
  sigma = median (abs (finest)) / 0.6745;
  threshold = sigma * sqrt (2 * log (n));
  details = 2^L+1:n;
  wc(details) = sign (wc(details)) .* max (abs (wc(details)) - threshold, 0);
  denoised = ortho_reconstruct (wc, L, h);

  rms = @(e) sqrt (mean (e .^ 2));
  printf ("  sigma estimate %.3f, threshold %.3f\n", sigma, threshold);
  printf ("  rms error before %.4f, after %.4f\n", rms (noisy - clean), rms (denoised - clean));

  figure ("visible", "off", "position", [0 0 900 720]);
  subplot (3, 1, 1); plot (t, noisy); title ("noisy Doppler, n = 2048"); axis tight;
  subplot (3, 1, 2); plot (t, denoised); title ("denoised: soft threshold of the daub8 details"); axis tight;
  subplot (3, 1, 3); plot (t, clean); title ("clean"); axis tight;
  file = fullfile (outdir, "denoise.png");
  print (file, "-dpngcairo", "-r96");
  close all;
  printf ("  wrote %s\n", file);
endfunction
