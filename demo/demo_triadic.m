## demo_triadic (outdir): the median and the average triadic pyramids against impulsive noise.
##
## A piecewise smooth signal of 3^7 samples gets Gaussian noise and sparse large spikes of a
## fixed seed. Each pyramid (degree 2) goes down to L = 5, where a coarse value stands for a block
## of nine samples; all details are set to zero and the pyramid is inverted. Block medians ignore
## the spikes that block means spread out. Writes triadic.png (noisy, both smoothings, clean).
function demo_triadic (outdir)
  J = 7; n = 3^J; L = 5;
  t = ((1:n) - 0.5) / n;
  clean = 4 * sin (4 * pi * t) + 3 * (t > 0.37) - 5 * (t > 0.71);
  randn ("seed", 3); rand ("seed", 3);
  spikes = (rand (1, n) < 0.03) .* (20 * sign (randn (1, n)));
  noisy = clean + 0.3 * randn (1, n) + spikes;

  coarse_only = @(wc) [wc(1:3^L), zeros(1, 2*n - 3^L)];
  median_back = pyramid_reconstruct (coarse_only (pyramid_decompose (noisy, L, 2)), L, 2);
  average_back = average_pyramid_reconstruct (coarse_only (average_pyramid_decompose (noisy, L, 2)), L, 2);
  rms = @(e) sqrt (mean (e .^ 2));
  printf ("  rms error: noisy %.3f, median pyramid %.3f, average pyramid %.3f\n", ...
          rms (noisy - clean), rms (median_back - clean), rms (average_back - clean));

  figure ("visible", "off", "position", [0 0 900 900]);
  subplot (4, 1, 1); plot (t, noisy); title ("noisy: Gaussian noise and 3% spikes, n = 3^7"); axis tight;
  subplot (4, 1, 2); plot (t, median_back); title ("median pyramid, coarse part of level 5 only"); axis tight;
  subplot (4, 1, 3); plot (t, average_back); title ("average pyramid, coarse part of level 5 only"); axis tight;
  subplot (4, 1, 4); plot (t, clean); title ("clean"); axis tight;
  file = fullfile (outdir, "triadic.png");
  print (file, "-dpngcairo", "-r96");
  close all;
  printf ("  wrote %s\n", file);
endfunction
