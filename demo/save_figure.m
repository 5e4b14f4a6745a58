% file = save_figure (f, outdir, name): prints figure f to outdir/name as a PNG, closes it and
% reports the file; the demos share it.
function file = save_figure (f, outdir, name)
  file = fullfile (outdir, name);
  print (f, file, '-dpngcairo', '-r80');
  close (f);
  fprintf ('  wrote %s\n', file);
end
