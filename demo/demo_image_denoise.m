% result = demo_image_denoise (outdir): a noisy synthetic image denoised in one call.
%
% demo_image's 256 x 256 image (a smooth shading, a disc, a bar and a fine stripe pattern) gets
% Gaussian noise of sigma 0.1 (a fixed seed) and is denoised by denoise (noisy), whose defaults
% for an image are planar_stationary_denoise with the Wiener rule (a soft SURE pilot), haar and
% five stages, and by denoise (noisy, 'method', 'ortho'), planar_denoise with BayesShrink. Prints
% the rms errors and writes image_denoise.png: the noisy image, the translation-invariant estimate
% and their difference, the noise it removed (errors in the titles).
% result.errors.<noisy|ortho|invariant> holds the rms errors, result.figures the file written.
function result = demo_image_denoise (outdir)
  n = 256;
  image = synthetic_image (n);
  randn ('seed', 256);
  noisy = image + 0.1 * randn (n);

  invariant = denoise (noisy);
  ortho = denoise (noisy, 'method', 'ortho');
  rms = @(e) sqrt (mean (e(:) .^ 2));
  result.errors = struct ('noisy', rms (noisy - image), 'ortho', rms (ortho - image), ...
                          'invariant', rms (invariant - image));
  e = result.errors;
  fprintf ('  %d x %d image, noise sigma 0.1, rms error\n', n, n);
  fprintf ('  %8s %28s %38s\n', 'noisy', 'denoise (x, "method", "ortho")', 'denoise (x) (translation-invariant)');
  fprintf ('  %8.4f %28.4f %38.4f\n', e.noisy, e.ortho, e.invariant);

  f = figure ('visible', 'off', 'position', [0 0 1200 450]);
  colormap (gray (256));
  panels = {noisy, sprintf('noisy: rms error %.4f', e.noisy), [0 1];
            invariant, sprintf('denoise (noisy): rms error %.4f', e.invariant), [0 1];
            noisy - invariant, 'noisy - denoised: the noise removed', [-0.3 0.3]};
  for k = 1:3
    subplot (1, 3, k);
    imagesc ([0 1], [0 1], panels{k, 1}, panels{k, 3});
    axis image;
    title (panels{k, 2});
    xlabel ('x');
    ylabel ('y');
  end
  result.figures = {save_figure(f, outdir, 'image_denoise.png')};
end
