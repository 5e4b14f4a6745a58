% symmetric_decompose and symmetric_reconstruct as Octave .mex files.
function test_biorthogonal ()
  % The worked example with the 5/3 pair.
  h = [-1 2 6 2 -1] / 8;
  f = [1 2 1] / 2;
  assert (symmetric_decompose (1:4, 1, h, f), [1.5 3.5 0 2]);
  assert (symmetric_decompose (1:4, 0, h, f), [2.5 2 0 2]);
  assert (symmetric_reconstruct ([1.5 3.5 0 2], 1, h, f), 1:4);
  assert (symmetric_reconstruct ([2.5 2 0 2], 0, h, f), 1:4);

  % Every column of a matrix, at every level; levels out of range read as the nearest end.
  randn ('seed', 3);
  X = randn (64, 2);
  for L = 0:6
    assert (symmetric_reconstruct (symmetric_decompose (X, L, h, f), L, h, f), X, 1e-12);
  end
  assert (isequal (symmetric_decompose (X, -2, h, f), symmetric_decompose (X, 0, h, f)));
  assert (isequal (symmetric_reconstruct (X, 9, h, f), X));

  expect_error (@() symmetric_decompose (1:6, 0, h, f), 'symmetric_decompose requires dyadic length');
  expect_error (@() symmetric_reconstruct (1:4, 0, h), 'symmetric_reconstruct requires four input arguments.');
  expect_error (@() symmetric_reconstruct (1:4, Inf, h, f), 'symmetric_reconstruct requires a finite level');
  expect_error (@() symmetric_decompose (1:4, 0, h, int8 (f)), 'symmetric_decompose requires real double input');
  fprintf ('test_biorthogonal: passed\n');
end
