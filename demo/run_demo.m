% results = run_demo (outdir): runs every demo_*.m beside this file in name order; each prints
% what it measured and writes its figures into outdir. results.<demo> is what the demo returned:
% its errors and the files of its figures.
function results = run_demo (outdir)
  if (nargin < 1)
    outdir = pwd ();
  end
  % Headless plotting: gnuplot draws, cairo writes the PNG files.
  warning ('off', 'Octave:gnuplot-graphics');
  warning ('off', 'print:nogs');
  graphics_toolkit ('gnuplot');
  here = fileparts (mfilename ('fullpath'));
  demos = dir (fullfile (here, 'demo_*.m'));
  results = struct ();
  for i = 1:numel (demos)
    [~, name] = fileparts (demos(i).name);
    fprintf ('== %s\n', name);
    results.(name) = feval (name, outdir);
  end
end
