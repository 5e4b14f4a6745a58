% Every plug-in of two builds called from Octave on the same inputs (bench/octave/plugin_calls.m),
% beside Octave's own fft of the same length and beside create_and_fill of the same output size.
% The plug-ins of the first build are loaded under the prefix before_ (files before_<name>.mex);
% each .mex binds its own symbols (-Bsymbolic), so the two builds do not mix. The four calls take
% turns within every round, each time the minimum over the rounds. Prints one line per call,
% tab-separated: name, size, seconds per call before, after (NaN: no such plug-in), fft,
% create_and_fill. bench/before_after runs this.
%
%   octave --no-gui --norc -q bench/octave/before_after.m <before dir> <after mex dir> \
%       <create_and_fill dir> [quick]
1;
args = argv ();
addpath (args{1});
addpath (args{2});
addpath (args{3});
quick = numel (args) >= 4 && strcmp (args{4}, 'quick');
addpath (fileparts (mfilename ('fullpath')));

warm_up ();

for k = 1:4
  calls = plugin_calls (k, {'before_', ''});
  if (quick)
    rounds = 3 + 7 * (k < 4);
  else
    rounds = 5 + 20 * (k < 4);
  end
  for c = 1:rows (calls)
    [name, size_label, handles, fft_call] = calls{c, :};
    y = handles{2} ();
    [r, q] = size (y);
    fill = peer_call (@create_and_fill, r, q);
    t = best_of ({handles{1}, handles{2}, fft_call, fill}, rounds);
    fprintf ('%s\t%s\t%.6e\t%.6e\t%.6e\t%.6e\n', name, size_label, t);
  end
end
