% What a call from Octave costs beyond the transform: large calls of the plug-ins beside a MEX
% file that only creates and fills a result of the same size (the floor of any call), and
% ortho_decompose beside x + 0 on the same matrix. Each time is the minimum over several rounds
% in which the calls take turns (the machine may be shared).
%
%   octave --no-gui --norc -q bench/octave/call_overhead.m build
%   MALLOC_MMAP_THRESHOLD_=1073741824 MALLOC_TRIM_THRESHOLD_=2147483648 \
%     octave --no-gui --norc -q bench/octave/call_overhead.m build
% A second argument names another folder of plug-ins to time (another build of the same code).
1;
args = argv();
build = 'build';
if numel(args) >= 1, build = args{1}; end
plugins = fullfile(build, 'mex');
if numel(args) >= 2, plugins = args{2}; end
addpath(plugins);
addpath(fullfile(build, 'bench', 'octave'));
addpath(fileparts(mfilename('fullpath')));  % best_of

h = [0.4829629131445341 0.8365163037378079 0.2241438680420134 -0.1294095225512604];
x = rand(2^16, 64);
s = rand(2^20, 1);
% name, call, rows and columns of its result (stationary_decompose takes the coarsest level)
cases = {
  'ortho_decompose 2^16 x 64',        @() ortho_decompose(x, 0, h),       2^16, 64
  'stationary_decompose 2^20, D 4',   @() stationary_decompose(s, 16, h), 2^20, 5
  'packet_decompose 2^20, D 4',       @() packet_decompose(s, 4, h),      2^20, 5};
repetitions = 40;
fprintf('ms, minimum of %d calls       plug-in  create_and_fill  ratio\n', repetitions);
for c = 1:rows(cases)
  [name, call, r, k] = cases{c, :};
  call(); create_and_fill(r, k);  % loaded before timing
  t = best_of({call, @() create_and_fill(r, k)}, repetitions);
  fprintf('%-32s %8.2f %16.2f %6.2f\n', name, 1e3 * t(1), 1e3 * t(2), t(1) / t(2));
end
t = best_of({@() x + 0}, repetitions);
fprintf('%-32s %8.2f\n', 'x + 0, 2^16 x 64', 1e3 * t);
