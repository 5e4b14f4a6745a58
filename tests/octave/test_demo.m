% The demo gallery runs to its end in a fresh folder: every figure a demo reports is a PNG file
% there, and every error it prints lies in the range written below (wide enough for another
% machine's rounding, narrow enough to catch a transform, threshold or basis search that broke).
function test_demo (demo_dir)
  addpath (demo_dir);
  out = tempname ();
  mkdir (out);
  try
    results = run_demo (out);
    check_figures (results, out);
    % demo, error, lowest, highest
    ranges = {
      'demo_denoise',     'doppler.noisy',           0.95, 1.10
      'demo_denoise',     'doppler.universal',       0.30, 0.50
      'demo_denoise',     'doppler.sure',            0.30, 0.55
      'demo_denoise',     'doppler.invariant',       0.20, 0.36
      'demo_denoise',     'blocks.universal',        0.40, 0.65
      'demo_denoise',     'blocks.sure',             0.45, 0.70
      'demo_denoise',     'blocks.invariant',        0.28, 0.45
      'demo_denoise',     'bumps.universal',         0.45, 0.70
      'demo_denoise',     'bumps.sure',              0.42, 0.65
      'demo_denoise',     'bumps.invariant',         0.27, 0.43
      'demo_denoise',     'heavisine.universal',     0.22, 0.36
      'demo_denoise',     'heavisine.sure',          0.22, 0.36
      'demo_denoise',     'heavisine.invariant',     0.14, 0.24
      'demo_compression', 'wavelet',                 0.55, 0.72
      'demo_compression', 'wavelet_packets',         0.20, 0.36
      'demo_compression', 'cosine_packets',          0.15, 0.26
      'demo_compression', 'dct',                     0.52, 0.68
      'demo_triadic',     'noisy',                   3.20, 3.80
      'demo_triadic',     'median',                  0.15, 0.30
      'demo_triadic',     'average',                 1.00, 1.50
      'demo_image',       'keep_1',                  0.08, 0.12
      'demo_image',       'keep_3',                  0.04, 0.06
      'demo_image',       'keep_10',                 0.005, 0.010
      'demo_image_denoise', 'noisy',                 0.095, 0.105
      'demo_image_denoise', 'ortho',                 0.035, 0.048
      'demo_image_denoise', 'invariant',             0.019, 0.028};
    for k = 1:rows (ranges)
      [demo, name, lowest, highest] = ranges{k, :};
      path = strsplit (name, '.');
      value = getfield (results.(demo).errors, path{:});
      if (~ (value >= lowest && value <= highest))
        error ('test_demo: %s prints %s = %.4f, outside %.4f .. %.4f', demo, name, value, lowest, highest);
      end
    end
    % What the gallery shows: the translation-invariant estimate beats the orthogonal ones, and
    % the best bases beat the fixed ones.
    for name = fieldnames (results.demo_denoise.errors)'
      e = results.demo_denoise.errors.(name{1});
      assert (e.invariant < min (e.universal, e.sure) && max (e.universal, e.sure) < e.noisy);
    end
    e = results.demo_image_denoise.errors;
    assert (e.invariant < e.ortho && e.ortho < e.noisy);
    c = results.demo_compression.errors;
    assert (max (c.cosine_packets, c.wavelet_packets) < min (c.wavelet, c.dct));
  catch err
    remove_folder (out);
    rethrow (err);
  end
  remove_folder (out);
  fprintf ('test_demo: passed\n');
end

function remove_folder (out)
  confirm_recursive_rmdir (false);
  rmdir (out, 's');
end

% Every demo wrote at least one figure, each file it names is a PNG in out, and nothing else is.
function check_figures (results, out)
  named = {};
  for demo = fieldnames (results)'
    files = results.(demo{1}).figures;
    if (isempty (files))
      error ('test_demo: %s wrote no figure', demo{1});
    end
    for k = 1:numel (files)
      fid = fopen (files{k}, 'r');
      if (fid < 0)
        error ('test_demo: %s did not write %s', demo{1}, files{k});
      end
      magic = fread (fid, 8, 'uint8')';
      fclose (fid);
      if (~ isequal (magic, [137 80 78 71 13 10 26 10]))
        error ('test_demo: %s is no PNG file', files{k});
      end
      [~, base, ext] = fileparts (files{k});
      named{end+1} = [base ext];
    end
  end
  written = {dir(fullfile (out, '*.png')).name};
  assert (sort (written), sort (named));
end
