% planar_decompose, planar_reconstruct and the four single-stage plug-ins as Octave .mex files.
function test_planar ()
  % The worked example: a 2 x 2 image with the two-tap filter.
  r = sqrt (2);
  h = [1 1] / r;
  x = [1 2; 3 4];
  wc = planar_decompose (x, 0, h);
  assert (wc, [5 1; 2 0], 1e-14);
  assert (planar_reconstruct (wc, 0, h), x, 1e-14);

  % One level is the one-dimensional analysis down the columns, then along the rows.
  h = orthonormal_filter ('daub8');
  randn ('seed', 2);
  X = randn (32);
  one = ortho_decompose (ortho_decompose (X, 4, h)', 4, h)';
  assert (isequal (planar_decompose (X, 4, h), one));
  for L = 0:5
    assert (planar_reconstruct (planar_decompose (X, L, h), L, h), X, 1e-12);
  end
  assert (isequal (planar_reconstruct (X, -3, h), planar_reconstruct (X, 0, h)));

  expect_error (@() planar_decompose (zeros (4, 6), 0, h), 'planar_decompose requires a square array');
  assert (size (planar_decompose (zeros (4, 8), 0, h)), [4 8]);
  expect_error (@() planar_decompose (zeros (6), 0, h), 'planar_decompose requires dyadic length sides');
  expect_error (@() planar_reconstruct (zeros (3), 0, h), 'planar_recon requires dyadic length sides');
  expect_error (@() planar_reconstruct (X, 0), 'planar_reconstruct requires 3 input arguments.');
  expect_error (@() planar_decompose (single (X), 0, h), 'planar_decompose requires real double input');

  % Single stages: coarse plus detail gives the row back; a matrix gives its first column's stage.
  x = randn (1, 16);
  h = orthonormal_filter ('daub4');
  c = decimate_coarse (x, h);
  d = decimate_detail (x, h);
  assert (size (c), [1 8]);
  assert (interpolate_coarse (c, h) + interpolate_detail (d, h), x, 1e-13);
  M = randn (16, 3);
  assert (isequal (decimate_coarse (M, h), decimate_coarse (M(:, 1)', h)'));
  assert (size (interpolate_detail (M, h)), [32 1]);
  assert (interpolate_coarse (2, [1 2 3 5]), [8 14]);
  expect_error (@() decimate_detail (1:6, h), 'decimate_detail requires dyadic length');
  expect_error (@() interpolate_coarse (1:4), 'interpolate_coarse requires two input arguments.');
  expect_error (@() interpolate_detail (1:4, {1}), 'interpolate_detail requires real double input');
  fprintf ('test_planar: passed\n');
end
