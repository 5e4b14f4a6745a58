% cosine_type4 as an Octave .mex file: the cosine sum, the shape, its own inverse, the messages.
function test_cosine_type4 ()
  n = 32;
  randn ('seed', 4);
  x = randn (n, 1);
  [i, j] = meshgrid (0:n-1, 0:n-1);
  C = sqrt (2 / n) * cos (pi * (2*i + 1) .* (2*j + 1) / (4 * n));
  y = cosine_type4 (x);
  assert (size (y), [n 1]);
  assert (y, C * x, 1e-13);
  assert (cosine_type4 (cosine_type4 (x')), x', 1e-13);
  X = [x, x];
  assert (cosine_type4 (X), [y, y], 0);

  expect_error (@() cosine_type4 (x, x), 'cosine_type4 requires one input arguments.');
  expect_error (@() cosine_type4 (1:12), 'cosine_type4 requires dyadic length');
  expect_error (@() cosine_type4 (zeros (4, 0)), 'cosine_type4 requires dyadic length');
  expect_error (@() cosine_type4 (single (x)), 'cosine_type4 requires real double input');
  expect_error (@() cosine_type4 (x + 1i), 'cosine_type4 requires real double input');
  fprintf ('test_cosine_type4: passed\n');
end
