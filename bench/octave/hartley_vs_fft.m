% cosine_type2/3 and sine_type2/3 from Octave (build/mex/) beside Octave's own fft of the same
% length, n = 2^10 .. 2^20 (threads as MULTISCALE_THREADS and Octave's fftw settings leave them).
% Prints one line per call: name, n, microseconds per call of the plug-in and of fft (minimum
% over rounds in which the two take turns), and fft time / ours.
%
%   octave --no-gui --norc -q bench/octave/hartley_vs_fft.m build
1;
args = argv ();
build = 'build';
if (numel (args) >= 1), build = args{1}; end
addpath (fullfile (build, 'mex'));
addpath (fileparts (mfilename ('fullpath')));

names = {'cosine_type2', 'cosine_type3', 'sine_type2', 'sine_type3'};
warm_up ();
fft_handle = @fft;  % called through a handle as the plug-ins are
for m = [10 12 14 15 16 18 20]
  s = rand (2^m, 1);
  for k = 1:numel (names)
    f = str2func (names{k});
    t = best_of ({@() f (s), @() fft_handle (s)}, 15);
    fprintf ('%-13s 2^%-3d %10.1f %10.1f %6.2f\n', names{k}, m, 1e6 * t, t(2) / t(1));
  end
end
