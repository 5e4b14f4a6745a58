% What a call from Octave costs beyond the transform: ortho_decompose of a 2^16 x 64 matrix
% beside a MEX file that only creates and fills a result of the same size, and beside X + 0.
% Each time is the minimum of several calls (the machine may be shared).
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

% The calls take turns, so a busy spell on the machine slows all of them alike.
function t = best_of(fs, repetitions)
  t = inf(size(fs));
  for r = 1:repetitions
    for k = 1:numel(fs)
      tic; fs{k}(); t(k) = min(t(k), toc);
    end
  end
end

n = 2^16; cols = 64; repetitions = 60;
x = rand(n, cols);
h = [0.4829629131445341 0.8365163037378079 0.2241438680420134 -0.1294095225512604];
ortho_decompose(x, 0, h); create_and_fill(n, cols);   % load both before timing
t = best_of({@() ortho_decompose(x, 0, h), @() create_and_fill(n, cols), @() x + 0}, repetitions);
t_ortho = t(1); t_floor = t(2); t_plus = t(3);
printf('2^16 x 64, minimum of %d calls, ms\n', repetitions);
printf('  ortho_decompose(x, 0, h)    %7.2f\n', 1e3 * t_ortho);
printf('  create_and_fill(2^16, 64)   %7.2f\n', 1e3 * t_floor);
printf('  x + 0                       %7.2f\n', 1e3 * t_plus);
printf('  ortho_decompose / create_and_fill  %.2f\n', t_ortho / t_floor);
