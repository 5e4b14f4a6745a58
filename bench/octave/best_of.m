% t = best_of (fs, rounds): seconds per call of each function handle in the cell fs, each asked
% for its one output as the plug-ins require, calls batched to about a millisecond, the minimum
% over the rounds; the handles take turns within every round. An empty cell or a call that fails
% gives NaN. The benchmarks of bench/octave share it.
function t = best_of (fs, rounds)
  t = inf (size (fs));
  batch = ones (size (fs));
  for k = 1:numel (fs)
    if (isempty (fs{k}))
      t(k) = NaN;
      continue;
    end
    try
      tic; y = fs{k} (); once = toc;
    catch err
      % A call the other build's plug-in refuses (its arguments changed): no time.
      fprintf (stderr, '%s\n', err.message);
      fs{k} = [];
      t(k) = NaN;
      continue;
    end
    batch(k) = max (1, floor (1e-3 / max (once, 1e-7)));
  end
  for r = 1:rounds
    for k = 1:numel (fs)
      if (isempty (fs{k}))
        continue;
      end
      tic;
      for b = 1:batch(k), y = fs{k} (); end
      t(k) = min (t(k), toc / batch(k));
    end
  end
end
