% stationary_decompose, stationary_reconstruct and their planar forms as Octave .mex files.
function test_stationary ()
  % The worked example, and its coarsest details zeroed: averaged over the shifts.
  r = sqrt (2);
  h = [1 1] / r;
  T = stationary_decompose ([1 2 3 4], 0, h);
  assert (T, [5, 1/r, 2; 5, 1/r, -2; 5, -3/r, 0; 5, 1/r, 0], 1e-14);
  assert (stationary_reconstruct (T, h), [1 2 3 4], 1e-14);
  T(:, 3) = 0;
  assert (stationary_reconstruct (T, h), [1.5 2.5 2.5 3.5], 1e-14);

  % Round trips at every level with a filter longer than the deepest blocks; a column in, a row out.
  h = orthonormal_filter ('daub8');
  randn ('seed', 2);
  x = randn (64, 1);
  for L = 0:6
    T = stationary_decompose (x, L, h);
    assert (size (T), [64, 7 - L]);
    assert (stationary_reconstruct (T, h), x', 1e-12);
  end

  % Messages name the plug-in, then the transform, then its driver, in the order of the checks.
  expect_error (@() stationary_decompose (1:4, 0), 'stationary_decompose requires three input arguments.');
  expect_error (@() stationary_decompose (1:12, 0, h), 'stationary_transform requires dyadic length');
  expect_error (@() stationary_decompose (1:4, -1, h), 'TIWTAnalysis requires D < log_2(n)');
  expect_error (@() stationary_decompose (1:4, 3, h), 'TIWTAnalysis requires D >= 0');
  expect_error (@() stationary_decompose (1:4, NaN, h), 'stationary_decompose requires a finite level');
  expect_error (@() stationary_reconstruct (zeros (4, 4), h), 'stationary_reconstruct requires D <= log_2(n)');
  expect_error (@() stationary_reconstruct (zeros (1, 2), h), 'stationary_reconstruct requires D <= log_2(n)');
  expect_error (@() stationary_reconstruct (single (zeros (4, 2)), h), 'stationary_reconstruct requires real double input');

  % The planar table: a 32 x 32 image in 3D + 1 planes; thresholded details rebuild to a mean over
  % the shifts, which a shift of the image only shifts.
  x = reshape (randn (1024, 1), 32, 32);
  T = planar_stationary_decompose (x, 2, h);
  assert (size (T), [32, 32 * 10]);
  assert (planar_stationary_reconstruct (T, h), x, 1e-12);
  denoise = @(y) planar_stationary_reconstruct (soft (planar_stationary_decompose (y, 2, h)), h);
  assert (denoise (circshift (x, [3 -7])), circshift (denoise (x), [3 -7]), 1e-12);
  expect_error (@() planar_stationary_decompose (zeros (4, 6), 0, h), 'planar_stationary_decompose requires a square array');
  expect_error (@() planar_stationary_decompose (zeros (4), 3, h), 'planar_stationary_decompose requires D >= 0');
  expect_error (@() planar_stationary_reconstruct (zeros (4, 8), h), 'planar_stationary_reconstruct requires n rows and n (3D + 1) columns');
  fprintf ('test_stationary: passed\n');
end

% The table with its detail planes (all columns past the first plane) soft-thresholded at 0.5.
function T = soft (T)
  n = rows (T);
  d = T(:, n+1:end);
  T(:, n+1:end) = sign (d) .* max (abs (d) - 0.5, 0);
end
