% ortho_decompose and ortho_reconstruct as Octave .mex files, and the filter set they use.
function test_orthogonal ()
  % The filter set: each filter's even shifts are orthonormal.
  for name = setdiff (orthonormal_filter (), {'meyer62'})   % the Meyer table: to 2.2e-3 only
    h = orthonormal_filter (name{1});
    m = numel (h);
    for k = 0:2:m-1
      assert (sum (h(1:m-k) .* h(1+k:m)), double (k == 0), 1e-14);
    end
  end

  % The worked example: a ramp with the two-tap filter.
  r = sqrt (2);
  h = [1 1] / r;
  x = 0:7;
  wc = ortho_decompose (x, 0, h);
  assert (size (wc), [1 8]);
  assert (wc, [14/r, 8/r, 2, 2, 1/r, 1/r, 1/r, 1/r], 1e-14);
  assert (ortho_reconstruct (wc, 0, h), x, 1e-14);

  % A round trip of every column of a matrix with six taps, also at the shortest lengths.
  h = orthonormal_filter ('daub6');
  randn ('seed', 1);
  for n = [2 4 64]
    X = randn (n, 3);
    for L = 0:log2 (n)
      assert (ortho_reconstruct (ortho_decompose (X, L, h), L, h), X, 1e-12);
    end
  end

  % Messages, and inputs that are not real double arrays.
  % Each error carries an identifier a program can catch; length errors say what they received.
  expect_error (@() ortho_decompose (1:12, 0, h), 'ortho_decompose requires dyadic length (got 1 x 12)', ...
                'multiscale:ortho_decompose:length');
  expect_error (@() ortho_reconstruct (1:4, 0), 'ortho_reconstruct requires three input arguments.', ...
                'multiscale:ortho_reconstruct:nargin');
  expect_error (@() ortho_decompose (1:8, NaN, h), 'ortho_decompose requires a finite level', ...
                'multiscale:ortho_decompose:level');
  try
    [a, b] = ortho_decompose (x, 0, h);
    error ('two outputs were accepted');
  catch err
    assert (err.identifier, 'multiscale:ortho_decompose:nargout');
    assert (~ isempty (strfind (err.message, 'ortho_decompose requires one output argument.')));
  end
  % A statement call answers in ans.
  ortho_decompose (x, 0, h);
  assert (ans, ortho_decompose (x, 0, h));
  expect_error (@() ortho_decompose (single (1:8), 0, h), 'ortho_decompose requires real double input', ...
                'multiscale:ortho_decompose:type');
  expect_error (@() ortho_decompose (int32 (1:8), 0, h), 'ortho_decompose requires real double input');
  expect_error (@() ortho_decompose ((1:8) + 1i, 0, h), 'ortho_decompose requires real double input');
  expect_error (@() ortho_decompose (sparse (1:8), 0, h), 'ortho_decompose requires real double input');
  expect_error (@() ortho_decompose ({1, 2}, 0, h), 'ortho_decompose requires real double input');
  expect_error (@() ortho_decompose (1:8, [], h), 'ortho_decompose requires a nonempty level');
  expect_error (@() ortho_reconstruct (1:8, NaN, h), 'ortho_reconstruct requires a finite level');
  expect_error (@() ortho_reconstruct (1:8, 0, 'ab'), 'ortho_reconstruct requires real double input');
  fprintf ('test_orthogonal: passed\n');
end
