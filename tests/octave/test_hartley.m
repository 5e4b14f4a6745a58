% cosine_type2, cosine_type3, sine_type2 and sine_type3 as Octave .mex files.
function test_hartley ()
  n = 32;
  [j, k] = meshgrid (0:n-1, 0:n-1);             % k down the rows, j across
  c = sqrt (2 / n) * ones (n, 1);  c(1) = sqrt (1 / n);
  d = sqrt (2 / n) * ones (n, 1);  d(n) = sqrt (1 / n);
  C = c .* cos (pi * (2*j + 1) .* k / (2*n));   % DCT-II matrix, orthonormal
  S = d .* sin (pi * (2*j + 1) .* (k + 1) / (2*n));
  randn ('seed', 5);
  x = randn (n, 1);

  % Each against its matrix; a column stays a column, a row a row.
  tol = 1e-13;                                 % outputs of a few units, a few ulps each
  assert (cosine_type2 (x), C * x, tol);
  assert (cosine_type3 (x), C' * x, tol);
  assert (sine_type2 (x'), (S * x)', tol);
  assert (sine_type3 (x'), (S' * x)', tol);
  assert (cosine_type3 (cosine_type2 (x)), x, tol);
  assert (sine_type3 (sine_type2 (x)), x, tol);

  % A matrix: every column, as Octave's dct does.
  y = cosine_type2 ([x, x + 1]);
  assert (size (y), [n 2]);
  assert (y(:, 1), C * x, tol);
  assert (y(:, 2), C * (x + 1), tol);
  assert (sine_type2 (7), 7);
  assert (cosine_type2 ([1 1 1 1]), [2 0 0 0]);

  expect_error (@() cosine_type2 (x, x), 'cosine_type2 requires one input argument.');
  expect_error (@() cosine_type3 (1:6), 'cosine_type3 requires dyadic length');
  expect_error (@() sine_type2 (zeros (8, 0)), 'sine_type2 requires dyadic length');
  expect_error (@() sine_type3 (single (x)), 'sine_type3 requires real double input');
  expect_error (@() sine_type3 (x + 1i), 'sine_type3 requires real double input');
  expect_error (@() cosine_type2 (sparse (x)), 'cosine_type2 requires real double input');
  fprintf ('test_hartley: passed\n');
end
