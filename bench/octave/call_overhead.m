% What a call from Octave costs beyond the transform: ortho_decompose of a 2^16 x 64 matrix
% beside a MEX file that only creates and fills a result of the same size, and beside X + 0.
% Each time is the minimum of several calls (the machine may be shared).
%
%   octave --no-gui --norc -q bench/octave/call_overhead.m build
%   MALLOC_MMAP_THRESHOLD_=1073741824 MALLOC_TRIM_THRESHOLD_=2147483648 \
%     octave --no-gui --norc -q bench/octave/call_overhead.m build
1;
args = argv();
build = 'build';
if numel(args) >= 1, build = args{1}; end
addpath(fullfile(build, 'mex'));
addpath(fullfile(build, 'bench', 'octave'));

function t = best_of(f, repetitions)
  t = inf;
  for r = 1:repetitions
    tic; f(); t = min(t, toc);
  end
end

n = 2^16; cols = 64; repetitions = 30;
x = rand(n, cols);
h = [0.4829629131445341 0.8365163037378079 0.2241438680420134 -0.1294095225512604];
ortho_decompose(x, 0, h); create_and_fill(n, cols);   % load both before timing
t_ortho = best_of(@() ortho_decompose(x, 0, h), repetitions);
t_floor = best_of(@() create_and_fill(n, cols), repetitions);
t_plus = best_of(@() x + 0, repetitions);
printf('2^16 x 64, minimum of %d calls, ms\n', repetitions);
printf('  ortho_decompose(x, 0, h)    %7.2f\n', 1e3 * t_ortho);
printf('  create_and_fill(2^16, 64)   %7.2f\n', 1e3 * t_floor);
printf('  x + 0                       %7.2f\n', 1e3 * t_plus);
printf('  ortho_decompose / create_and_fill  %.2f\n', t_ortho / t_floor);
