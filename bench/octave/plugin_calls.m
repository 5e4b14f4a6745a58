% calls = plugin_calls (k, prefixes)
%
% Every plug-in called as a user would from Octave, on inputs of size class k = 1 .. 4: signals
% of n = 16, 256, 2^16, 2^20 values (tables to depth min (4, log2 n), the 4-tap filter, the 5/3
% pair), triadic signals of 3^3, 3^5, 3^10, 3^13 values, square images of n values, and at k = 3
% a 2^16 x 64 matrix. One row per call: {name, size label, handles, fft handle}, where handles
% holds one function handle per entry of prefixes (the plug-in named [prefix name], so that two
% builds loaded under different names are timed on the same inputs; [] where that build has no
% such plug-in) and the fft handle is Octave's own fft of an input of the same length, reached
% through as many handles (peer_call).
% A table that a reconstruction reads is made by the same build's decomposition.
function calls = plugin_calls (k, prefixes)
  dyadic = [16 256 2^16 2^20];
  triadic = [3 5 10 13];
  n = dyadic(k);
  D = min (4, log2 (n));
  h = [0.4829629131445341 0.8365163037378079 0.2241438680420134 -0.1294095225512604];
  h53 = [-0.125 0.25 0.75 0.25 -0.125];
  f53 = [0.5 1 0.5];
  rand ('seed', k);
  x = rand (n, 1);
  half = x(1:n/2);
  image = reshape (x, sqrt (n), sqrt (n));
  n3 = 3^triadic(k);
  x3 = rand (n3, 1);
  s3 = x3(1:n3/3);
  label = sprintf ('2^%d', log2 (n));
  label3 = sprintf ('3^%d', triadic(k));
  label2 = sprintf ('%d^2', sqrt (n));

  % name, size label, the table the call reads ({decomposition, its call} or {}), the call of
  % f (the plug-in) on the inputs and on that table t, the fft input
  stationary = {'stationary_decompose', @(g) g (x, log2 (n) - D, h)};
  packets = {'packet_decompose', @(g) g (x, D, h)};
  cosines = {'cospacket_decompose', @(g) g (x, D, 0)};
  median = {'pyramid_decompose', @(g) g (x3, 1, 2)};
  average = {'average_pyramid_decompose', @(g) g (x3, 1, 2)};
  cases = {
    'ortho_decompose',             label,  {},         @(f, t) f (x, 0, h),            x
    'ortho_reconstruct',           label,  {},         @(f, t) f (x, 0, h),            x
    'planar_decompose',            label2, {},         @(f, t) f (image, 0, h),        x
    'planar_reconstruct',          label2, {},         @(f, t) f (image, 0, h),        x
    'decimate_coarse',             label,  {},         @(f, t) f (x, h),               x
    'decimate_detail',             label,  {},         @(f, t) f (x, h),               x
    'interpolate_coarse',          label,  {},         @(f, t) f (half, h),            x
    'interpolate_detail',          label,  {},         @(f, t) f (half, h),            x
    'symmetric_decompose',         label,  {},         @(f, t) f (x, 0, h53, f53),     x
    'symmetric_reconstruct',       label,  {},         @(f, t) f (x, 0, h53, f53),     x
    'stationary_decompose',        label,  {},         @(f, t) f (x, log2 (n) - D, h), x
    'stationary_reconstruct',      label,  stationary, @(f, t) f (t, h),               x
    'packet_decompose',            label,  {},         @(f, t) f (x, D, h),            x
    'packet_reconstruct',          label,  packets,    @(f, t) f (t, h),               x
    'best_basis',                  label,  packets,    @(f, t) f (t, 'entropy'),       x
    'cospacket_decompose',         label,  {},         @(f, t) f (x, D, 0),            x
    'cospacket_reconstruct',       label,  cosines,    @(f, t) f (t),                  x
    'cosine_type2',                label,  {},         @(f, t) f (x),                  x
    'cosine_type3',                label,  {},         @(f, t) f (x),                  x
    'cosine_type4',                label,  {},         @(f, t) f (x),                  x
    'sine_type2',                  label,  {},         @(f, t) f (x),                  x
    'sine_type3',                  label,  {},         @(f, t) f (x),                  x
    'pyramid_decompose',           label3, {},         @(f, t) f (x3, 1, 2),           x3
    'pyramid_reconstruct',         label3, median,     @(f, t) f (t, 1, 2),            x3
    'nonlinear_triadic_predict',   label3, {},         @(f, t) f (s3, 2),              x3
    'average_pyramid_decompose',   label3, {},         @(f, t) f (x3, 1, 2),           x3
    'average_pyramid_reconstruct', label3, average,    @(f, t) f (t, 1, 2),            x3
    'linear_triadic_predict',      label3, {},         @(f, t) f (s3, 2),              x3};
  if (k == 3)
    X = rand (2^16, 64);
    cases(end+1, :) = {'ortho_decompose', '2^16 x 64', {}, @(f, t) f (X, 0, h), X};
    cases(end+1, :) = {'ortho_reconstruct', '2^16 x 64', {}, @(f, t) f (X, 0, h), X};
    cases(end+1, :) = {'symmetric_decompose', '2^16 x 64', {}, @(f, t) f (X, 0, h53, f53), X};
  end

  calls = cell (rows (cases), 4);
  for c = 1:rows (cases)
    [name, size_label, table, call, fft_input] = cases{c, :};
    handles = cell (1, numel (prefixes));
    for s = 1:numel (prefixes)
      handles{s} = bind (call, table, prefixes{s}, name);
    end
    calls(c, :) = {name, size_label, handles, peer_call(@fft, fft_input)};
  end
end

% The call of the plug-in [prefix name], its table made beforehand by the same build, or []
% when that build lacks the plug-in or the decomposition, or refuses to make the table.
function handle = bind (call, table, prefix, name)
  handle = [];
  if (exist ([prefix name]) ~= 3 || (~ isempty (table) && exist ([prefix table{1}]) ~= 3))
    return;
  end
  f = str2func ([prefix name]);
  t = [];
  if (~ isempty (table))
    try
      t = table{2} (str2func ([prefix table{1}]));
    catch err
      fprintf (stderr, '%s\n', err.message);
      return;
    end
  end
  handle = @() call (f, t);
end
