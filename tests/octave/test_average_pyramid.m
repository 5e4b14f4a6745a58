% average_pyramid_decompose, average_pyramid_reconstruct and linear_triadic_predict as Octave
% .mex files.
function test_average_pyramid ()
  r3 = sqrt (3);
  x = [0 0 3 9 7 8 5 4 6];
  wc = average_pyramid_decompose (x, 1, 0);
  assert (size (wc), [1 18]);
  assert (wc, [r3, 8*r3, 5*r3, zeros(1, 6), -1, -1, 2, 1, -1, 0, 0, -1, 1], 1e-14);
  assert (average_pyramid_reconstruct (wc, 1, 0), x, 1e-14);

  % Round trips, and quadratics leave no details with degree 2.
  randn ('seed', 5);
  x = randn (3^5, 1);
  for degree = [0 2]
    for L = 1:5
      assert (average_pyramid_reconstruct (average_pyramid_decompose (x, L, degree), L, degree), x', 1e-10);
    end
  end
  i = 0:3^4-1;
  wc = average_pyramid_decompose (i.^2/2 - 3*i + 2, 1, 2);
  assert (wc(4:end), zeros (1, 2*3^4 - 3), 1e-8);

  % The linear refinement reproduces squares at the third-centres.
  assert (linear_triadic_predict ([0 1 4 9], 2), [1 0 1 4 9 16 25 36 49 64 81 100] / 9, 1e-14);
  assert (linear_triadic_predict ([4; 1], 0), [4 4 4 1 1 1]);

  % Messages name the median plug-ins.
  expect_error (@() average_pyramid_decompose (1:9, 0, 2), 'In pyramid_decompose: L must be >= 1');
  expect_error (@() average_pyramid_decompose (1:4, 1, 2), 'pyramid_decompose requires triadic length input');
  expect_error (@() average_pyramid_reconstruct (1:18, 3, 2), 'In pyramid_reconstruct: L must be <= log3(n)');
  expect_error (@() average_pyramid_reconstruct (1:18, 1, 3), 'pyramid_reconstruct requires a degree of 0 or 2');
  expect_error (@() average_pyramid_reconstruct ((1:18) + 1i, 1, 2), 'pyramid_reconstruct requires real double input');
  expect_error (@() linear_triadic_predict ([1 2], 2), 'linear_triadic_predict requires at least three values for degree 2');
  fprintf ('test_average_pyramid: passed\n');
end
