% The calls the package is measured by against a build's .mex files, from Octave: ortho_reconstruct
% of 2^18 samples with daub8 and daub20, ortho_decompose with daub20, planar_reconstruct of a
% 1024 x 1024 image and packet_decompose to depth 6 with daub8; the planar packet table of a
% 1024 x 1024 image to depth 5 and its synthesis, the planar translation-invariant table of a
% 512 x 512 image to depth 3 and its synthesis (daub8). Prints one line per call: its
% name and milliseconds per call, the minimum over rounds (best_of); with an output file, saves
% the results there so that two builds' bits can be compared.
%
%   octave --no-gui --norc -q bench/octave/package_calls.m <plug-in folder> [rounds [results]]
1;
args = argv();
addpath(args{1});
root = fileparts(fileparts(fileparts(mfilename('fullpath'))));
addpath(fullfile(root, 'filters'));
addpath(fileparts(mfilename('fullpath')));  % best_of
rounds = 20;
if numel(args) >= 2, rounds = str2double(args{2}); end
rand('seed', 1);
x = rand(2^18, 1);
image = rand(1024);
h8 = orthonormal_filter('daub8');
h20 = orthonormal_filter('daub20');
w8 = ortho_decompose(x, 0, h8);
w20 = ortho_decompose(x, 0, h20);
wi = planar_decompose(image, 0, h8);
small = rand(512);
wp = planar_packet_decompose(image, 5, h8);
ws = planar_stationary_decompose(small, 6, h8);
calls = {
  'ortho_reconstruct 2^18 daub8',   @() ortho_reconstruct(w8, 0, h8)
  'ortho_reconstruct 2^18 daub20',  @() ortho_reconstruct(w20, 0, h20)
  'ortho_decompose 2^18 daub20',    @() ortho_decompose(x, 0, h20)
  'planar_reconstruct 1024^2 daub8', @() planar_reconstruct(wi, 0, h8)
  'packet_decompose 2^18 D=6 daub8', @() packet_decompose(x, 6, h8)
  'planar_packet_decompose 1024^2 D=5 daub8', @() planar_packet_decompose(image, 5, h8)
  'planar_packet_reconstruct 1024^2 D=5 daub8', @() planar_packet_reconstruct(wp, h8)
  'planar_stationary_decompose 512^2 D=3 daub8', @() planar_stationary_decompose(small, 6, h8)
  'planar_stationary_reconstruct 512^2 D=3 daub8', @() planar_stationary_reconstruct(ws, h8)};
% The first handle best_of times runs slow (its batch is sized from a process's first call): a
% copy of the first call goes first and its time is dropped.
t = best_of([calls(1, 2); calls(:, 2)]', rounds);
t = t(2:end);
for c = 1:rows(calls)
  fprintf('%s\t%.4f\n', calls{c, 1}, 1e3 * t(c));
end
if numel(args) >= 3
  results = cellfun(@(f) f(), calls(:, 2), 'UniformOutput', false);
  save('-binary', args{3}, 'results');
end
