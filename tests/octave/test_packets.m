% packet_decompose and packet_reconstruct as Octave .mex files.
function test_packets ()
  % The worked example: column 2 holds high-high before high-low.
  r = sqrt (2);
  h = [1 1] / r;
  T = packet_decompose ([1 2 3 4], 2, h);
  assert (T, [1, 3/r, 5; 2, 7/r, 2; 3, 1/r, 0; 4, 1/r, 1], 1e-14);
  B = zeros (4, 3);
  B(:, 3) = [5; 2; 0; 1];
  assert (packet_reconstruct (B, h), [1 2 3 4], 1e-14);
  B(3:4, 3) = [1; 0];
  assert (packet_reconstruct (B, h), [2 1 3 4], 1e-14);
  B = zeros (4, 3);
  B(1:2, 2) = [3/r; 7/r];
  B(4, 3) = 1;
  assert (packet_reconstruct (B, h), [1 2 3 4], 1e-14);

  % One basis of a deeper table with a long filter: block 0 of level 1, then level 4 below it.
  h = orthonormal_filter ('daub10');
  randn ('seed', 3);
  x = randn (32, 1);
  T = packet_decompose (x, 4, h);
  assert (sumsq (T), repmat (sumsq (x), 1, 5), 1e-12);
  B = zeros (size (T));
  B(1:16, 2) = T(1:16, 2);
  B(17:32, 5) = T(17:32, 5);
  assert (packet_reconstruct (B, h), x', 1e-12);
  assert (packet_reconstruct (T, h), 5 * x', 1e-12);

  expect_error (@() packet_decompose (1:4, 3, h), 'packet_decompose requires D < log_2(n)');
  expect_error (@() packet_decompose (1:4, -0.6, h), 'packet_decompose requires D >= 0');
  expect_error (@() packet_decompose (1:4, [], h), 'packet_decompose requires a nonempty depth');
  expect_error (@() packet_decompose (1:4, 1, int32 ([1 1])), 'packet_decompose requires real double input');
  expect_error (@() packet_reconstruct (zeros (0, 2), h), 'packet_reconstruct requires dyadic length');
  expect_error (@() packet_reconstruct (zeros (4, 0), h), 'packet_reconstruct requires D >= 0');
  expect_error (@() packet_reconstruct (zeros (4, 2) + 1i, h), 'packet_reconstruct requires real double input');
  fprintf ('test_packets: passed\n');
end
