% result = demo_image (outdir): a synthetic image compressed with planar_decompose.
%
% A 256 x 256 image of a smooth shading, a disc, a bar and a fine stripe pattern is analysed down
% to level 3 with daub8; only the largest 1%, 3% and 10% of its coefficients are kept and
% planar_reconstruct rebuilds the image. The transform is orthonormal, so the error is the
% energy of what was dropped. Prints the relative errors and the peak signal-to-noise ratios and
% writes image.png (the original and the three rebuilt images, the relative errors in the
% titles).
% result.errors.keep_<percent> holds the relative l2 errors, result.figures the file written.
function result = demo_image (outdir)
  n = 256;
  L = 3;
  h = orthonormal_filter ('daub8');
  image = synthetic_image (n);

  wc = planar_decompose (image, L, h);
  magnitudes = sort (abs (wc(:)), 'descend');
  percents = [1 3 10];
  result.errors = struct ();
  rebuilt = cell (1, 3);
  titles = cell (1, 3);
  fprintf ('  %d x %d image, daub8, L = %d\n', n, n, L);
  fprintf ('  %8s %12s %16s %10s\n', 'kept', 'coefficients', 'relative error', 'PSNR (dB)');
  for k = 1:3
    count = round (percents(k) / 100 * n ^ 2);
    kept = wc .* (abs (wc) >= magnitudes(count));
    rebuilt{k} = planar_reconstruct (kept, L, h);
    relative = norm (rebuilt{k}(:) - image(:)) / norm (image(:));
    psnr = 10 * log10 (1 / mean ((rebuilt{k}(:) - image(:)) .^ 2));
    result.errors.(sprintf ('keep_%d', percents(k))) = relative;
    fprintf ('  %7d%% %12d %16.4f %10.2f\n', percents(k), count, relative, psnr);
    titles{k} = sprintf ('largest %d%% kept: error %.4f, PSNR %.1f dB', percents(k), relative, psnr);
  end

  f = figure ('visible', 'off', 'position', [0 0 900 900]);
  colormap (gray (256));
  images = [{image}, rebuilt];
  titles = [{'original, 256 x 256'}, titles];
  for k = 1:4
    subplot (2, 2, k);
    imagesc ([0 1], [0 1], images{k}, [0 1]);
    axis image;
    title (titles{k});
    xlabel ('x');
    ylabel ('y');
  end
  result.figures = {save_figure(f, outdir, 'image.png')};
end
