% pyramid_decompose, pyramid_reconstruct and nonlinear_triadic_predict as Octave .mex files.
function test_median_pyramid ()
  r3 = sqrt (3);
  % The worked examples: a ramp, and a shuffled ramp with degree 0.
  wc = pyramid_decompose (0:8, 1, 2);
  assert (size (wc), [1 18]);
  assert (wc, [r3, 4*r3, 7*r3, zeros(1, 15)], 1e-14);
  x = [3 1 2 9 7 8 5 4 6];
  wc = pyramid_decompose (x', 1, 0);
  assert (wc, [2*r3, 8*r3, 5*r3, zeros(1, 6), 1, -1, 0, 1, -1, 0, 0, -1, 1], 1e-14);
  assert (pyramid_reconstruct (wc', 1, 0), x, 1e-14);

  % Round trips over levels and degrees, with ties.
  rand ('seed', 3);
  x = round (4 * rand (1, 3^5));
  for degree = [0 2]
    for L = 1:5
      assert (pyramid_reconstruct (pyramid_decompose (x, L, degree), L, degree), x, 1e-10);
    end
  end

  % The refinement: a line is reproduced; degree 0 repeats; other degrees give zeros.
  s = [0 1 2];
  assert (nonlinear_triadic_predict (s', 2), [-1/3 0 1/3 2/3 1 4/3 5/3 2 7/3], 1e-15);
  assert (nonlinear_triadic_predict (s, 0), [0 0 0 1 1 1 2 2 2]);
  assert (nonlinear_triadic_predict (s, 1), zeros (1, 9));

  % Messages.
  expect_error (@() pyramid_decompose (1:9, 0.5, 2), 'In pyramid_decompose: L must be >= 1');
  expect_error (@() pyramid_decompose (1:10, 1, 2), 'pyramid_decompose requires triadic length input');
  expect_error (@() pyramid_decompose (1:9, 3, 2), 'In pyramid_decompose: L must be <= log3(n)');
  expect_error (@() pyramid_decompose (1:9, 1, 1), 'pyramid_decompose requires a degree of 0 or 2');
  expect_error (@() pyramid_decompose (single (1:9), 1, 2), 'pyramid_decompose requires real double input');
  expect_error (@() pyramid_reconstruct (1:17, 1, 2), 'Input WC to pyramid_reconstruct is of incompatible size');
  expect_error (@() pyramid_reconstruct (1:18, NaN, 2), 'pyramid_reconstruct requires a finite level');
  expect_error (@() nonlinear_triadic_predict (1:2, 2), 'nonlinear_triadic_predict requires at least three values for degree 2');
  expect_error (@() nonlinear_triadic_predict (1:3), 'nonlinear_triadic_predict requires two input arguments.');
  fprintf ('test_median_pyramid: passed\n');
end
