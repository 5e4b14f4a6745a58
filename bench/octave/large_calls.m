% Every plug-in called from Octave at a large size (2^20 signals, 1024^2 images, 2^16 x 64
% matrices, 3^12 triadic signals, tables to depth 4) beside create_and_fill of the same output
% size, the floor of any call. Prints one line per plug-in: name, output rows and columns,
% milliseconds per call of the plug-in and of create_and_fill, each the minimum over rounds in
% which the two take turns (the machine may be shared), and how many times the plug-in was
% called in all (for a profile of the run: bench/compare_octave_floor.py).
%
%   octave --no-gui --norc -q bench/octave/large_calls.m build [rounds] [plug-in folder]
% Run it with and without MALLOC_MMAP_THRESHOLD_=1073741824 MALLOC_TRIM_THRESHOLD_=2147483648 and
% MULTISCALE_THREADS=1 for the four rows of bench/README.md.
1;
args = argv();
build = 'build';
if numel(args) >= 1, build = args{1}; end
rounds = 15;
if numel(args) >= 2, rounds = str2double(args{2}); end
plugins = fullfile(build, 'mex');
if numel(args) >= 3, plugins = args{3}; end
addpath(plugins);
addpath(fullfile(build, 'bench', 'octave'));
addpath(fileparts(mfilename('fullpath')));  % best_of

rand('seed', 1);
h = [0.4829629131445341 0.8365163037378079 0.2241438680420134 -0.1294095225512604];
h53 = [-0.125 0.25 0.75 0.25 -0.125];
f53 = [0.5 1 0.5];
s = rand(2^20, 1);
X = rand(2^16, 64);
I = rand(1024);
t3 = rand(1, 3^12);
t3c = rand(1, 3^11);
stationary = stationary_decompose(s, 16, h);
packets = packet_decompose(s, 4, h);
cosines = cospacket_decompose(s, 4, 0);
medians = pyramid_decompose(t3, 1, 2);
means = average_pyramid_decompose(t3, 1, 2);
calls = {
  'ortho_decompose',             @() ortho_decompose(X, 0, h)
  'ortho_reconstruct',           @() ortho_reconstruct(X, 0, h)
  'planar_decompose',            @() planar_decompose(I, 0, h)
  'planar_reconstruct',          @() planar_reconstruct(I, 0, h)
  'decimate_coarse',             @() decimate_coarse(s, h)
  'decimate_detail',             @() decimate_detail(s, h)
  'interpolate_coarse',          @() interpolate_coarse(s, h)
  'interpolate_detail',          @() interpolate_detail(s, h)
  'symmetric_decompose',         @() symmetric_decompose(X, 0, h53, f53)
  'symmetric_reconstruct',       @() symmetric_reconstruct(X, 0, h53, f53)
  'stationary_decompose',        @() stationary_decompose(s, 16, h)
  'stationary_reconstruct',      @() stationary_reconstruct(stationary, h)
  'packet_decompose',            @() packet_decompose(s, 4, h)
  'packet_reconstruct',          @() packet_reconstruct(packets, h)
  'best_basis',                  @() best_basis(packets, 'entropy')
  'cospacket_decompose',         @() cospacket_decompose(s, 4, 0)
  'cospacket_reconstruct',       @() cospacket_reconstruct(cosines)
  'cosine_type2',                @() cosine_type2(s)
  'cosine_type3',                @() cosine_type3(s)
  'cosine_type4',                @() cosine_type4(s)
  'sine_type2',                  @() sine_type2(s)
  'sine_type3',                  @() sine_type3(s)
  'pyramid_decompose',           @() pyramid_decompose(t3, 1, 2)
  'pyramid_reconstruct',         @() pyramid_reconstruct(medians, 1, 2)
  'nonlinear_triadic_predict',   @() nonlinear_triadic_predict(t3c, 2)
  'average_pyramid_decompose',   @() average_pyramid_decompose(t3, 1, 2)
  'average_pyramid_reconstruct', @() average_pyramid_reconstruct(means, 1, 2)
  'linear_triadic_predict',      @() linear_triadic_predict(t3c, 2)};
for c = 1:rows(calls)
  [name, call] = calls{c, :};
  [r, k] = size(call());  % loaded before timing
  create_and_fill(r, k);
  t = best_of({call, @() create_and_fill(r, k)}, rounds);
  % once above, once more for the inputs of the synthesis rows
  calls_made = rounds + 1 + any(strcmp(name, {'stationary_decompose', 'packet_decompose', ...
    'cospacket_decompose', 'pyramid_decompose', 'average_pyramid_decompose'}));
  fprintf('%s %d %d %.3f %.3f %d\n', name, r, k, 1e3 * t(1), 1e3 * t(2), calls_made);
end
