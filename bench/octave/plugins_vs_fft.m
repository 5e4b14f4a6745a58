% The 1-D plug-ins as called from Octave beside Octave's own fft of the same length, n = 16, 256,
% 2^16 and 2^20, one column of random values (tables to depth min(4, log2 n), 4-tap filter, the
% 5/3 pair). Prints one line per plug-in and length: name, n, seconds per call of the plug-in
% and of fft(x), each the minimum over several rounds in which the two take turns (the machine
% may be shared). bench/compare_octave.py runs this and prints the ratio table.
%
%   octave --no-gui --norc -q bench/octave/plugins_vs_fft.m build
1;
args = argv();
build = 'build';
if numel(args) >= 1, build = args{1}; end
addpath(fullfile(build, 'mex'));

% Seconds per call of each function handle: calls batched to about a millisecond, the minimum
% over the rounds.
function t = best_of(fs, rounds)
  t = inf(size(fs));
  batch = ones(size(fs));
  for k = 1:numel(fs)
    tic; fs{k}(); once = toc;
    batch(k) = max(1, floor(1e-3 / max(once, 1e-7)));
  end
  for r = 1:rounds
    for k = 1:numel(fs)
      tic;
      for b = 1:batch(k), fs{k}(); end
      t(k) = min(t(k), toc / batch(k));
    end
  end
end

h = [0.4829629131445341 0.8365163037378079 0.2241438680420134 -0.1294095225512604];
h53 = [-0.125 0.25 0.75 0.25 -0.125];
f53 = [0.5 1 0.5];
for n = [16 256 2^16 2^20]
  x = rand(n, 1);
  D = min(4, log2(n));
  stationary = stationary_decompose(x, log2(n) - D, h);  % coarsest level J - D: D stages
  packets = packet_decompose(x, D, h);
  cosines = cospacket_decompose(x, D, 0);
  calls = {
    'ortho_decompose',        @() ortho_decompose(x, 0, h)
    'ortho_reconstruct',      @() ortho_reconstruct(x, 0, h)
    'symmetric_decompose',    @() symmetric_decompose(x, 0, h53, f53)
    'symmetric_reconstruct',  @() symmetric_reconstruct(x, 0, h53, f53)
    'stationary_decompose',   @() stationary_decompose(x, log2(n) - D, h)
    'stationary_reconstruct', @() stationary_reconstruct(stationary, h)
    'packet_decompose',       @() packet_decompose(x, D, h)
    'packet_reconstruct',     @() packet_reconstruct(packets, h)
    'cospacket_decompose',    @() cospacket_decompose(x, D, 0)
    'cospacket_reconstruct',  @() cospacket_reconstruct(cosines)
    'cosine_type2',           @() cosine_type2(x)
    'cosine_type3',           @() cosine_type3(x)
    'cosine_type4',           @() cosine_type4(x)
    'sine_type2',             @() sine_type2(x)
    'sine_type3',             @() sine_type3(x)};
  rounds = 5 + 20 * (n <= 2^16);
  for c = 1:rows(calls)
    t = best_of({calls{c, 2}, @() fft(x)}, rounds);
    printf('%s %d %.6e %.6e\n', calls{c, 1}, n, t(1), t(2));
  end
end
