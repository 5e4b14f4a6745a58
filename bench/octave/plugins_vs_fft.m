% Every plug-in as called from Octave (build/mex/) beside Octave's own fft of the same length:
% signals of n = 16, 256, 2^16, 2^20, triadic signals of 3^3 .. 3^13, images of n values and a
% 2^16 x 64 matrix (the calls of plugin_calls.m). Prints one line per call, tab-separated: name,
% size, seconds per call of the plug-in and of fft, each the minimum over several rounds in
% which the two take turns (the machine may be shared). bench/compare_octave.py runs this and
% prints the ratio table.
%
%   octave --no-gui --norc -q bench/octave/plugins_vs_fft.m build
1;
args = argv ();
build = 'build';
if (numel (args) >= 1), build = args{1}; end
addpath (fullfile (build, 'mex'));
addpath (fileparts (mfilename ('fullpath')));

warm_up ();

for k = 1:4
  calls = plugin_calls (k, {''});
  rounds = 5 + 20 * (k < 4);
  for c = 1:rows (calls)
    [name, size_label, handles, fft_call] = calls{c, :};
    t = best_of ({handles{1}, fft_call}, rounds);
    fprintf ('%s\t%s\t%.6e\t%.6e\n', name, size_label, t);
  end
end
