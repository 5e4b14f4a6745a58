% cospacket_decompose and cospacket_reconstruct as Octave .mex files: the table's shape and
% energies, synthesis of a mixed basis and of the full table, the messages.
function test_cosine_packets ()
  n = 64;
  D = 3;
  randn ('seed', 5);
  x = randn (1, n);
  T = cospacket_decompose (x, D, []);
  assert (size (T), [n, D + 1]);
  assert (sum (T .^ 2), sum (x .^ 2) * ones (1, D + 1), 1e-12);
  assert (T(:, 1), cosine_type4 (x'), 1e-13);
  assert (cospacket_reconstruct (T), (D + 1) * x, 1e-12);

  % Block 0 of level 1 beside blocks 2 and 3 of level 2 tile the time axis.
  B = zeros (n, D + 1);
  B(1:n/2, 2) = T(1:n/2, 2);
  B(n/2+1:n, 3) = T(n/2+1:n, 3);
  assert (cospacket_reconstruct (B), x, 1e-12);

  expect_error (@() cospacket_decompose (x, D), 'cospacket_decompose requires three input arguments.');
  expect_error (@() cospacket_decompose (1:12, D, 0), 'cospacket_decompose requires dyadic length');
  expect_error (@() cospacket_decompose (x, 31, 0), 'cospacket_decompose requires D <= 30');
  expect_error (@() cospacket_decompose (x, -2.5, 0), 'cospacket_decompose requires D >= -1');
  assert (size (cospacket_decompose (x, -1.5, 0)), [n, 0]);  % -1.5 + 0.5 truncates to -1
  expect_error (@() cospacket_reconstruct (zeros (64, 8)), 'cospacket_reconstruct requires D <= log_2(n)');
  expect_error (@() cospacket_reconstruct (zeros (64, 0)), 'cospacket_reconstruct requires D >= 0');
  expect_error (@() cospacket_reconstruct (int32 (T)), 'cospacket_reconstruct requires real double input');
  fprintf ('test_cosine_packets: passed\n');
end
